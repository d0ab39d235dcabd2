// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"

#include "devicetransform.h"
#include "styledfills.h"
#include "textresolution.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace
{
// Qt lays text out in 26.6 fixed point in an int, which overflows at 2^25 device units, and its
// raster fills round to int; half of the former leaves room for a zone's width. Coordinates up
// to this far are safe to hand to any engine, which clips them to its device.
constexpr double kCoordinateReach = 1 << 24;

// Qt's PDF engine writes device coordinates as decimals of an unsigned 32-bit whole part, and
// lays text out in the painter's coordinates: its fills reach this far, short of 2^32, which a
// QPdfWriter at its highest resolution (2^31 - 1 dpi) needs for a few centimetres.
constexpr double kPdfReach = 4e9;

bool withinReach(double value, double reach = kCoordinateReach)
{
    // Written so that NaN fails too.
    return std::fabs(value) <= reach;
}

bool isWithin(const QRectF& rect, double reach)
{
    return withinReach(rect.left(), reach) && withinReach(rect.right(), reach) &&
           withinReach(rect.top(), reach) && withinReach(rect.bottom(), reach);
}

// The painter whose painting has been found within reach as a whole, on this thread.
thread_local const QPainter* uncheckedPainter = nullptr;

// Whether shapes filled one by one give the pixels of one path of them all. Antialiased, by the
// painter or by whatever shows vector output, an edge that two shapes share would be covered
// part way twice and show a seam; a style keeps and joins its fills itself; a pen would outline
// each shape; any brush but a solid one may take its place from the bounds of what it fills.
bool fillsShapesApart(const QPainter* painter, const QBrush& brush)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || brush.style() != Qt::SolidPattern || painter->pen().style() != Qt::NoPen ||
        painter->testRenderHint(QPainter::Antialiasing) || stylesFills(painter))
        return false;
    // Vector output, printers' engines among it, and recordings that are played back on any.
    switch (engine->type()) {
    case QPaintEngine::Pdf:
    case QPaintEngine::SVG:
    case QPaintEngine::Picture:
    case QPaintEngine::PaintBuffer:
    case QPaintEngine::Windows:
    case QPaintEngine::CoreGraphics:
    case QPaintEngine::MacPrinter:
        return false;
    default:
        return true;
    }
}

// Fills the shapes with the painter's brush set to brush.
template <typename Draw> void drawWithBrush(QPainter* painter, const QBrush& brush, Draw&& draw)
{
    const QBrush previous = painter->brush();
    painter->setBrush(brush);
    draw();
    painter->setBrush(previous);
}

bool isNearWhole(double value)
{
    return std::fabs(value - std::round(value)) < 1e-6;
}

// Qt's raster engine paints an ellipse whose bounds lie on whole device pixels by an algorithm of
// its own, with other pixels than the path of the ellipse has.
bool liesOnWholePixels(const QRectF& onDevice)
{
    return isNearWhole(onDevice.x()) && isNearWhole(onDevice.y()) &&
           isNearWhole(onDevice.width()) && isNearWhole(onDevice.height());
}

QRectF boundsOf(const QPointF* points, int count)
{
    double left = points[0].x();
    double right = left;
    double top = points[0].y();
    double bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether shapes within the bounds that bounds() gives are filled with brush: the bounds are
// worked out only for a painter that is not found within reach as a whole.
template <typename Bounds> bool isFillable(QPainter* painter, const QBrush& brush, Bounds&& bounds)
{
    return brush.style() != Qt::NoBrush &&
           (painter == uncheckedPainter || isPaintable(painter, bounds()));
}

// Past the guard: the path filled through the style, or straight.
void fillShapes(QPainter* painter, const QPainterPath& shapes, const QBrush& brush)
{
    if (!fillShapesStyled(painter, shapes, brush))
        painter->fillPath(shapes, brush);
}
} // namespace

bool rasterPaintsWhole(QSize pixels)
{
    return pixels.width() <= kRasterReach && pixels.height() <= kRasterReach;
}

bool paintsWhole(const QPainter* painter, const QRectF& area)
{
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = painter->device();
    if (!engine || !device || engine->type() != QPaintEngine::Raster)
        return true;
    const QSize pixels(device->width(), device->height());
    if (rasterPaintsWhole(pixels))
        return true;
    const QRectF onDevice =
        painter->deviceTransform().mapRect(area).intersected(QRectF(QPointF(0, 0), pixels));
    return onDevice.isEmpty() ||
           (onDevice.right() <= kRasterReach && onDevice.bottom() <= kRasterReach);
}

double deviceReach(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf ? kPdfReach : kCoordinateReach;
}

bool isPaintable(const QPainter* painter, const QRectF& rect)
{
    return isWithin(painter->deviceTransform().mapRect(rect), deviceReach(painter));
}

bool isTextPaintable(const QPainter* painter, const QRectF& zone)
{
    return isWithin(zone, kCoordinateReach) && isPaintable(painter, zone);
}

UncheckedPainting::UncheckedPainting(const QPainter* painter, bool withinReach)
    : previous(uncheckedPainter)
{
    uncheckedPainter = withinReach ? painter : nullptr;
}

UncheckedPainting::~UncheckedPainting()
{
    uncheckedPainter = previous;
}

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    // Such a fill paints nothing on any device, and would only be a shape of nothing on some.
    if (brush.style() == Qt::NoBrush)
        return;
    if (painter != uncheckedPainter && !isPaintable(painter, rect))
        return;
    if (!fillStyled(painter, rect, brush))
        painter->fillRect(rect, brush);
}

bool fillsUnguarded(const QPainter* painter, const QBrush& brush)
{
    return painter == uncheckedPainter && brush.style() != Qt::NoBrush && !stylesFills(painter);
}

void fillGridGuarded(QPainter* painter, const GridBlocks& blocks, const GridGeometry& grid,
                     const QBrush& brush)
{
    const double m = grid.moduleWidth;
    const auto block = [&grid, m](const GridBlock& b) {
        return QRectF(QPointF(grid.left + b.left * m, grid.rowLines[b.top]),
                      QPointF(grid.left + b.right * m, grid.rowLines[b.bottom]));
    };
    if (!joinsOnDevice(painter, brush) || blocks.isEmpty()) {
        for (const GridBlock& b : blocks)
            fillGuarded(painter, block(b), brush);
        return;
    }
    flushStyledFills(painter);
    int columns = 0;
    int rows = 0;
    for (const GridBlock& b : blocks) {
        columns = std::max(columns, b.right);
        rows = std::max(rows, b.bottom);
    }
    // Every block lies within the grid's bounds, so one test stands for all of them.
    if (painter != uncheckedPainter &&
        !isPaintable(painter, QRectF(QPointF(grid.left, grid.rowLines[0]),
                                     QPointF(grid.left + columns * m, grid.rowLines[rows]))))
        return;
    fillGridOnDevice(painter, blocks, columns, rows, grid, brush);
}

void fillModuleGridGuarded(QPainter* painter, const unsigned char* rows, int rowBytes, int rowCount,
                           int columns, const GridGeometry& grid, const QBrush& brush)
{
    if (rows && rowCount > 0 && columns > 0 && joinsOnDevice(painter, brush)) {
        flushStyledFills(painter);
        const QRectF bounds(
            QPointF(grid.left, grid.rowLines[0]),
            QPointF(grid.left + columns * grid.moduleWidth, grid.rowLines[rowCount]));
        if ((painter == uncheckedPainter || isPaintable(painter, bounds)) &&
            fillGridRunsOnPixels(painter, rows, rowBytes, rowCount, columns, grid, brush))
            return;
    }
    fillGridGuarded(painter, joinGridModules(rows, rowBytes, rowCount, columns), grid, brush);
}

void fillShapesGuarded(QPainter* painter, const QPainterPath& shapes, const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush || shapes.isEmpty())
        return;
    if (painter != uncheckedPainter && !isPaintable(painter, shapes.boundingRect()))
        return;
    fillShapes(painter, shapes, brush);
}

void fillPolygonsGuarded(QPainter* painter, const QPointF* corners, int count, int cornersEach,
                         const QBrush& brush)
{
    const int polygons = cornersEach > 0 ? count / cornersEach : 0;
    if (polygons == 0 || !isFillable(painter, brush, [&] { return boundsOf(corners, count); }))
        return;
    const QPointF* first = corners;
    const QPointF* const end = first + polygons * cornersEach;
    if (fillsShapesApart(painter, brush)) {
        drawWithBrush(painter, brush, [&] {
            for (const QPointF* p = first; p != end; p += cornersEach)
                painter->drawConvexPolygon(p, cornersEach);
        });
        return;
    }
    QPainterPath path;
    path.reserve(polygons * (cornersEach + 1));
    for (const QPointF* p = first; p != end; p += cornersEach) {
        path.moveTo(p[0]);
        for (int i = 1; i < cornersEach; ++i)
            path.lineTo(p[i]);
        path.closeSubpath();
    }
    fillShapes(painter, path, brush);
}

void fillEllipsesGuarded(QPainter* painter, const QVector<QRectF>& bounds, const QBrush& brush)
{
    const auto all = [&bounds] {
        QRectF united = bounds.first();
        for (const QRectF& b : bounds)
            united |= b;
        return united;
    };
    if (bounds.isEmpty() || !isFillable(painter, brush, all))
        return;
    const QTransform& transform = painter->deviceTransform();
    const bool apart = fillsShapesApart(painter, brush) && movesAndScales(transform);
    // Thirteen elements an ellipse, when they all go into the path.
    QPainterPath path;
    path.reserve(apart ? 0 : 13 * bounds.size());
    drawWithBrush(painter, brush, [&] {
        for (const QRectF& b : bounds) {
            if (apart && !liesOnWholePixels(transform.mapRect(b)))
                painter->drawEllipse(b);
            else
                path.addEllipse(b);
        }
    });
    if (!path.isEmpty())
        fillShapes(painter, path, brush);
}

void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    flushStyledFills(painter);
    if (painter != uncheckedPainter && !isTextPaintable(painter, zone))
        return;
    const QFont font = painter->font();
    const QFont onDevice = fontOnDevice(font, painter->device());
    const bool scaled = onDevice != font;
    if (scaled)
        painter->setFont(onDevice);
    painter->drawText(zone, flags, text);
    recordText(painter, zone, flags, text);
    if (scaled)
        painter->setFont(font);
}
