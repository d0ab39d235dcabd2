// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_PIXELGRID_H
#define VARNEL_PIXELGRID_H

#include "runmerger.h"

#include <QPointF>
#include <QRectF>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

class QPainter;

// Where device pixels lie: edges rounded onto them, and the lines of a module grid on a device.

// std::round without its call, which cost as much as a tenth of the fills: the same value for
// every coordinate, the fraction of one that is no larger than 2^52 being exact.
inline double roundedToPixel(double value)
{
    constexpr double kAllWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(value) < kAllWhole))
        return std::round(value);
    const double whole = double(qint64(value));
    const double fraction = value - whole;
    return fraction >= 0.5 ? whole + 1 : fraction <= -0.5 ? whole - 1 : whole;
}

// A device rectangle with every edge on the nearest pixel edge; a sliver thinner than half a
// pixel keeps its own edges rather than vanish. Inline: it is called once a fill.
inline QRectF snappedToPixels(const QRectF& rect)
{
    const QRectF snapped(QPointF(roundedToPixel(rect.left()), roundedToPixel(rect.top())),
                         QPointF(roundedToPixel(rect.right()), roundedToPixel(rect.bottom())));
    return snapped.isEmpty() ? rect : snapped;
}

using GridLines = QVarLengthArray<double, 256>;

// Where the lines between grid modules 0 to count, the first at first and moduleWidth apart, lie
// on the device, along one axis of a transform that moves and scales.
GridLines gridLines(int count, double first, double moduleWidth, double scale, double shift);
// The lines 0 to count given, on the device as above.
GridLines mappedLines(const double* lines, int count, double scale, double shift);
// Each line on its nearest pixel edge.
GridLines roundedLines(GridLines lines);

// A block of the grid on the device, between the lines xs and ys give.
inline QRectF blockOnDevice(const GridBlock& b, const GridLines& xs, const GridLines& ys)
{
    return QRectF(QPointF(std::min(xs[b.left], xs[b.right]), std::min(ys[b.top], ys[b.bottom])),
                  QPointF(std::max(xs[b.left], xs[b.right]), std::max(ys[b.top], ys[b.bottom])));
}

// Whether the painter's engine paints pixels; every other engine (PDF, SVG, printers, pictures)
// records shapes.
bool paintsPixels(const QPainter* painter);

// Device pixels a drawing unit spans across; 0 when the painter rotates or shears, where
// modules cannot lie on pixel edges.
double pixelsPerUnit(const QPainter* painter);

// A module width as a whole number of pixels: the largest not above it when fitting, the nearest
// otherwise; unchanged below one pixel.
double wholePixels(double moduleWidth, double perUnit, bool fitting);

// The point moved onto the nearest device pixel edge; unmoved on a painter that rotates or shears.
QPointF onPixelEdge(const QPainter* painter, const QPointF& point);

// The part of rect that whole device pixels cover; empty when no whole pixel lies in it.
QRectF innerPixels(const QPainter* painter, const QRectF& rect);

// Where a rectangle's top-left corner lands when the rectangle moves onto the nearest pixel
// edges, or onto the ones towards its device top-left where the nearest would leave within, a
// rectangle of whole pixels that holds it.
QPointF snappedInside(const QPainter* painter, const QRectF& rect, const QRectF& within);

#endif
