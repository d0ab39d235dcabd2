// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace
{
// Qt lays text out in 26.6 fixed point in an int, which overflows at 2^25 device units, and its
// raster fills round to int; half of the former leaves room for a zone's width. Coordinates up
// to this far are safe to hand to any engine, which clips them to its device.
constexpr double kCoordinateReach = 1 << 24;

bool withinReach(double value)
{
    // Written so that NaN fails too.
    return std::fabs(value) <= kCoordinateReach;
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

bool isPaintable(const QPainter* painter, const QRectF& rect)
{
    const QRectF device = painter->deviceTransform().mapRect(rect);
    return withinReach(device.left()) && withinReach(device.right()) && withinReach(device.top()) &&
           withinReach(device.bottom());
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
    if (painter == uncheckedPainter || isPaintable(painter, rect))
        painter->fillRect(rect, brush);
}

void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    if (painter == uncheckedPainter || isPaintable(painter, zone))
        painter->drawText(zone, flags, text);
}
