// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_GUARDEDPAINT_H
#define VARNEL_GUARDEDPAINT_H

#include "runmerger.h"

#include <QRectF>
#include <QSize>
#include <QVector>

class QBrush;
class QPainter;
class QPainterPath;
class QPointF;
class QString;

// Settings that a caller computed can make geometry NaN, infinite or astronomically large. Qt
// takes such coordinates without a word and paints garbage or overflows inside, so every fill
// and every text of a symbol goes through these: what Qt cannot reach is left unpainted and the
// background stays. A StyledFills (styledfills.h) on the painter takes the fills that pass.

// Qt 5's raster engine, which paints every QImage and QPixmap, fills no pixel at or past this
// many device pixels from the device's origin, in either direction (measured: a fill of a
// 1 x 100 000 image stops there).
constexpr int kRasterReach = 32767;

// Whether Qt's raster engine paints every pixel of a device of that many device pixels.
bool rasterPaintsWhole(QSize pixels);

// Whether the painter's engine paints every pixel of area that lies on its device: false only
// for a raster device larger than kRasterReach that area covers past it.
bool paintsWhole(const QPainter* painter, const QRectF& area);

// How far from the origin, in device coordinates, the painter's engine takes coordinates exactly:
// 2^24 (see guardedpaint.cpp), and 4e9 for Qt's PDF engine.
double deviceReach(const QPainter* painter);

// Whether every edge of rect, in device coordinates, is finite and within the engine's reach.
bool isPaintable(const QPainter* painter, const QRectF& rect);

// Whether a text may be drawn into zone: within reach on the device, and within 2^24 in the
// painter's coordinates, where Qt lays text out in fixed point.
bool isTextPaintable(const QPainter* painter, const QRectF& zone);

// While one lives, the fills and texts on its painter skip the test of each rectangle: its owner
// has found the whole of what will be painted within reach, texts' too. One per thread at a
// time.
class UncheckedPainting
{
public:
    UncheckedPainting(const QPainter* painter, bool withinReach);
    ~UncheckedPainting();
    UncheckedPainting(const UncheckedPainting&) = delete;
    UncheckedPainting& operator=(const UncheckedPainting&) = delete;

private:
    const QPainter* previous;
};

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush);
// Whether fills of brush on the painter may go straight to QPainter::fillRect, as fillGuarded
// would send them: the painting has been found within reach as a whole, no style takes its
// fills and the brush paints. Asked once for the many fills of a symbol rather than for each.
bool fillsUnguarded(const QPainter* painter, const QBrush& brush);
// The dark modules of a module grid, joined already: a style that joins them fills the blocks
// as they are, any other fills them one by one as above. The grid's row lines go down.
void fillGridGuarded(QPainter* painter, const GridBlocks& blocks, const GridGeometry& grid,
                     const QBrush& brush);
// The dark modules of a module grid's rows, read as joinGridModules reads them, filled as
// fillGridGuarded fills the blocks it joins, or run by run where that paints the same pixels.
void fillModuleGridGuarded(QPainter* painter, const unsigned char* rows, int rowBytes, int rowCount,
                           int columns, const GridGeometry& grid, const QBrush& brush);
// Shapes other than rectangles (hexagons, rings, dots), filled as one path.
void fillShapesGuarded(QPainter* painter, const QPainterPath& shapes, const QBrush& brush);
// Convex polygons of cornersEach corners each, count corners one polygon after another, and
// ellipses in their bounding rectangles: the pixels of one path of them all, for which an
// unantialiased raster painter fills each shape by itself, at a fraction of the work.
void fillPolygonsGuarded(QPainter* painter, const QPointF* corners, int count, int cornersEach,
                         const QBrush& brush);
void fillEllipsesGuarded(QPainter* painter, const QVector<QRectF>& bounds, const QBrush& brush);
void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text);

#endif
