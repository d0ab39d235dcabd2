// SPDX-License-Identifier: BSD-3-Clause
#include "pixelgrid.h"

#include "devicetransform.h"

#include <QPaintEngine>
#include <QPainter>

namespace
{
// How far a device coordinate that a transform there and back left a rounding off a pixel edge, or
// off half of one, may lie from it and still count as on it.
double slack(double coordinate)
{
    return 1e-9 * std::max(1.0, std::fabs(coordinate));
}

double ceilAllowing(double edge)
{
    return std::ceil(edge - slack(edge));
}

double floorAllowing(double edge)
{
    return std::floor(edge + slack(edge));
}

double roundAllowing(double edge)
{
    return std::round(edge + slack(edge));
}
} // namespace

AllAxisLines::AllAxisLines(const AxisLines& axis, int count, bool snap)
    : exacts(count + 1), snappedLines(snap ? count + 1 : 0), lineScale(axis.scale)
{
    for (int k = 0; k <= count; ++k)
        exacts[k] = axis.exact(k);
    for (int k = 0; snap && k <= count; ++k)
        snappedLines[k] = roundedToPixel(exacts[k]);
}

bool AllAxisLines::allSnapped() const
{
    return !snappedLines.isEmpty() &&
           std::equal(exacts.begin(), exacts.end(), snappedLines.begin(), snappedLines.end());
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
    if (!keepsAxes(transform))
        return 0;
    return std::fabs(swapsAxes(transform) ? transform.m12() : transform.m11());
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
    if (!keepsAxes(transform))
        return point;
    const QPointF device = transform.map(point);
    return transform.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

QRectF innerPixels(const QPainter* painter, const QRectF& rect)
{
    const QTransform& transform = painter->deviceTransform();
    if (!keepsAxes(transform))
        return rect;
    const QRectF device = transform.mapRect(rect);
    const QRectF inner(QPointF(ceilAllowing(device.left()), ceilAllowing(device.top())),
                       QPointF(floorAllowing(device.right()), floorAllowing(device.bottom())));
    return inner.isValid() ? transform.inverted().mapRect(inner) : QRectF();
}

QPointF snappedInside(const QPainter* painter, const QRectF& rect, const QRectF& within)
{
    const QTransform& transform = painter->deviceTransform();
    if (!keepsAxes(transform))
        return rect.topLeft();
    const QRectF device = transform.mapRect(rect);
    const QRectF bounds = transform.mapRect(within);
    // within lies on whole pixels but for the rounding of a transform there and back, which
    // must not move the symbol a pixel out of it: the nearest edge from its first to its last
    // that keeps the symbol before the last, or its first when none does.
    const auto edge = [](double low, double size, double first, double last) {
        const double highest = floorAllowing(std::round(last) - size);
        return std::max(std::round(first), std::min(roundAllowing(low), highest));
    };
    const double dx =
        edge(device.left(), device.width(), bounds.left(), bounds.right()) - device.left();
    const double dy =
        edge(device.top(), device.height(), bounds.top(), bounds.bottom()) - device.top();
    const QTransform back = transform.inverted();
    return rect.topLeft() + back.map(QPointF(dx, dy)) - back.map(QPointF(0, 0));
}
