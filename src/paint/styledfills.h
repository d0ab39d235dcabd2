// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_STYLEDFILLS_H
#define VARNEL_STYLEDFILLS_H

#include "fillstyle.h"
#include "runmerger.h"

#include <QBrush>

class QPainterPath;
class QPainter;
class QRectF;
class QString;

// The fills of a StyledFills: its painter, its style and the joined fills not painted yet, all
// of one brush.
struct FillState {
    QPainter* painter = nullptr;
    FillStyle style;
    QBrush brush;
    RunMerger pending;
};

// While one lives, the solid fills on its painter take its style. Joined fills are collected in
// device coordinates and painted before any text and when it ends, so that texts are painted
// over them as before. One per thread at a time; a default style changes nothing.
class StyledFills
{
public:
    StyledFills(QPainter* painter, FillStyle style);
    ~StyledFills();
    StyledFills(const StyledFills&) = delete;
    StyledFills& operator=(const StyledFills&) = delete;

private:
    // On the stack with its owner rather than allocated for each painting.
    FillState state;
    FillState* previous = nullptr;
    bool active = false;
};

// What the innermost style on this thread does with the guard's paintings on a painter; nothing
// where no style lives for that painter.

// Takes a fill that the style changes: solid, on an untransformed, moved or scaled painter (a
// rotation or a shear would turn device rectangles into other shapes). False leaves the fill to
// the caller, and a recording of the style then is no longer complete.
bool fillStyled(QPainter* painter, const QRectF& rect, const QBrush& brush);
// Takes a fill of shapes other than rectangles: painted on the device after the joined fills
// before them, and kept in the recording. False leaves them to the caller, as fillStyled does.
bool fillShapesStyled(QPainter* painter, const QPainterPath& shapes, const QBrush& brush);
// Whether a style lives for this painter.
bool stylesFills(const QPainter* painter);
// Whether the style joins this painter's fills of brush into device rectangles.
bool joinsOnDevice(const QPainter* painter, const QBrush& brush);
// Paints the joined fills not painted yet, before what must be painted over them.
void flushStyledFills(const QPainter* painter);
// Fills the blocks of a grid of columns by rows modules, joined already, on the device; only
// where joinsOnDevice holds.
void fillGridOnDevice(QPainter* painter, const GridBlocks& blocks, int columns, int rows,
                      const GridGeometry& grid, const QBrush& brush);
// Fills the dark modules of a module grid straight from its rows, one rectangle a run of a row,
// where the style snaps on a device of pixels and every line of the grid lies on a pixel edge
// there: joined down the rows or not, the runs cover the very same whole pixels, and joining them
// costs more than the fills it saves. Rows as joinGridModules reads them. False, having painted
// nothing, elsewhere; only where joinsOnDevice holds.
bool fillGridRunsOnPixels(QPainter* painter, const unsigned char* rows, int rowBytes, int rowCount,
                          int columns, const GridGeometry& grid, const QBrush& brush);
// Keeps a text as drawn in the style's recording.
void recordText(const QPainter* painter, const QRectF& zone, int flags, const QString& text);

#endif
