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

// Where the lines 0 to count of one axis of a module grid lie on the device, along one axis of a
// transform that moves and scales, and the pixel edge each is snapped to: one value a line,
// whichever block asks. Lines lie at given units, or from first on step apart.
struct AxisLines {
    const double* units;
    double first;
    double step;
    double scale;
    double shift;

    double exact(int k) const { return scale * (units ? units[k] : first + k * step) + shift; }
    double snapped(int k) const { return roundedToPixel(exact(k)); }
};

// The same lines, worked out for all of them at once: where the blocks use most lines (a
// matrix), rather than for each edge a block asks for (the few wide bars of a linear row).
class AllAxisLines
{
public:
    AllAxisLines(const AxisLines& axis, int count, bool snap);
    double exact(int k) const { return exacts[k]; }
    double snapped(int k) const { return snappedLines[k]; }
    double scale() const { return lineScale; }
    // Whether, snapped, every line lies on a pixel edge already.
    bool allSnapped() const;

private:
    QVarLengthArray<double, 256> exacts;
    QVarLengthArray<double, 256> snappedLines;
    double lineScale;
};

// The rectangle between two lines along each axis, in whichever order they lie.
inline QRectF between(double x0, double x1, double y0, double y1)
{
    return QRectF(QPointF(std::min(x0, x1), std::min(y0, y1)),
                  QPointF(std::max(x0, x1), std::max(y0, y1)));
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
