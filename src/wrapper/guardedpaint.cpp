// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace
{
// Qt lays text out in 26.6 fixed point in an int, which overflows at 2^25 device units, and its
// raster fills round to int; half of the former leaves room for a zone's width. No device is
// this large, so nothing that could be seen is dropped.
constexpr double kReach = 1 << 24;

bool withinReach(double value)
{
    // Written so that NaN fails too.
    return std::fabs(value) <= kReach;
}
} // namespace

bool isPaintable(const QPainter* painter, const QRectF& rect)
{
    const QRectF device = painter->deviceTransform().mapRect(rect);
    return withinReach(device.left()) && withinReach(device.right()) && withinReach(device.top()) &&
           withinReach(device.bottom());
}

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    if (isPaintable(painter, rect))
        painter->fillRect(rect, brush);
}

void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    if (isPaintable(painter, zone))
        painter->drawText(zone, flags, text);
}
