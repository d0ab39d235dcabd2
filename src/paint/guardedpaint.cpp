// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"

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

void fillShapesGuarded(QPainter* painter, const QPainterPath& shapes, const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush || shapes.isEmpty())
        return;
    if (painter != uncheckedPainter && !isPaintable(painter, shapes.boundingRect()))
        return;
    if (!fillShapesStyled(painter, shapes, brush))
        painter->fillPath(shapes, brush);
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
