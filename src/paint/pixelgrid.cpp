// SPDX-License-Identifier: BSD-3-Clause
#include "pixelgrid.h"

#include "devicetransform.h"

#include <QPaintEngine>
#include <QPainter>

GridLines gridLines(int count, double first, double moduleWidth, double scale, double shift)
{
    GridLines lines(count + 1);
    for (int k = 0; k <= count; ++k)
        lines[k] = scale * (first + k * moduleWidth) + shift;
    return lines;
}

GridLines mappedLines(const double* lines, int count, double scale, double shift)
{
    GridLines mapped(count + 1);
    for (int k = 0; k <= count; ++k)
        mapped[k] = scale * lines[k] + shift;
    return mapped;
}

GridLines roundedLines(GridLines lines)
{
    for (double& line : lines)
        line = roundedToPixel(line);
    return lines;
}

bool paintsPixels(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine)
        return false;
    switch (engine->type()) {
    case QPaintEngine::Raster:
    case QPaintEngine::OpenGL:
    case QPaintEngine::OpenGL2:
    case QPaintEngine::X11:
    case QPaintEngine::Windows:
    case QPaintEngine::Direct2D:
        return true;
    default:
        return false;
    }
}

double pixelsPerUnit(const QPainter* painter)
{
    const QTransform& transform = painter->deviceTransform();
    return movesAndScales(transform) ? std::fabs(transform.m11()) : 0;
}

double wholePixels(double moduleWidth, double perUnit, bool fitting)
{
    if (!(perUnit > 0))
        return moduleWidth;
    const double pixels = moduleWidth * perUnit;
    // The fit's own rounding may leave it a hair below a whole number that fits.
    const double whole = fitting ? std::floor(pixels * (1 + 1e-12)) : std::round(pixels);
    return whole >= 1 ? whole / perUnit : moduleWidth;
}

QPointF onPixelEdge(const QPainter* painter, const QPointF& point)
{
    const QTransform& transform = painter->deviceTransform();
    if (!movesAndScales(transform))
        return point;
    const QPointF device = transform.map(point);
    return transform.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

QRectF innerPixels(const QPainter* painter, const QRectF& rect)
{
    const QTransform& transform = painter->deviceTransform();
    if (!movesAndScales(transform))
        return rect;
    const QRectF device = transform.mapRect(rect);
    const QRectF inner(QPointF(std::ceil(device.left()), std::ceil(device.top())),
                       QPointF(std::floor(device.right()), std::floor(device.bottom())));
    return inner.isValid() ? transform.inverted().mapRect(inner) : QRectF();
}

QPointF snappedInside(const QPainter* painter, const QRectF& rect, const QRectF& within)
{
    const QTransform& transform = painter->deviceTransform();
    if (!movesAndScales(transform))
        return rect.topLeft();
    const QRectF device = transform.mapRect(rect);
    const QRectF bounds = transform.mapRect(within);
    const auto edge = [](double low, double size, double high) {
        const double nearest = std::round(low);
        return nearest + size <= high ? nearest : std::floor(low);
    };
    const double dx = edge(device.left(), device.width(), bounds.right()) - device.left();
    const double dy = edge(device.top(), device.height(), bounds.bottom()) - device.top();
    return rect.topLeft() + QPointF(dx / transform.m11(), dy / transform.m22());
}
