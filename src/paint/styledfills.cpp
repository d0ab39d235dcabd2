// SPDX-License-Identifier: BSD-3-Clause
#include "styledfills.h"

#include "devicetransform.h"
#include "gridruns.h"
#include "paintrecording.h"
#include "pixelgrid.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

namespace
{
// The innermost StyledFills with a style on this thread.
thread_local FillState* fillState = nullptr;

// The state of the style on this thread when it is this painter's.
FillState* stateOf(const QPainter* painter)
{
    return fillState && fillState->painter == painter ? fillState : nullptr;
}

bool isWholeNumber(double value)
{
    return value == roundedToPixel(value);
}

// Fills rectangles given in device coordinates, whatever the painter's transform; a recording
// keeps them as filled. Snapped already, they are not snapped again. Rectangles of whole pixels
// on a painter that moves by whole pixels are moved back exactly, and filled without a change
// of the painter's state.
void fillOnDevice(QPainter* painter, QVector<QRectF> rects, const FillState& state,
                  bool snapped = false, bool whole = false)
{
    const bool snap = state.style.snapToPixels && !snapped;
    QRectF* rect = rects.data();
    QRectF* const end = rect + rects.size();
    const QTransform& transform = painter->deviceTransform();
    if (whole && movesByWholePixels(transform)) {
        const int dx = int(transform.dx());
        const int dy = int(transform.dy());
        {
            WholePixelFills fills(painter, state.brush);
            for (; rect != end; ++rect)
                fills.add(rect->toRect().translated(-dx, -dy));
        }
        if (state.style.recording)
            state.style.recording->addFills(std::move(rects), state.brush, true);
        return;
    }
    painter->save();
    setDeviceTransform(painter, QTransform());
    for (; rect != end; ++rect) {
        if (snap)
            *rect = snappedToPixels(*rect);
        painter->fillRect(*rect, state.brush);
    }
    painter->restore();
    if (state.style.recording)
        state.style.recording->addFills(std::move(rects), state.brush);
}

void flushPending(FillState* state)
{
    if (!state || state->pending.isEmpty())
        return;
    fillOnDevice(state->painter, state->pending.merged(), *state);
    state->pending.clear();
}

bool takeStyledFill(FillState* state, QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    if (!state || brush.style() != Qt::SolidPattern)
        return false;
    const QTransform& transform = painter->deviceTransform();
    if (!keepsAxes(transform)) {
        flushPending(state);
        return false;
    }
    const QRectF onDevice = transform.mapRect(rect);
    if (!state->style.joinRuns) {
        state->brush = brush;
        fillOnDevice(painter, {onDevice}, *state);
        return true;
    }
    if (brush != state->brush) {
        flushPending(state);
        state->brush = brush;
    }
    state->pending.add(onDevice);
    return true;
}
} // namespace

StyledFills::StyledFills(QPainter* painter, FillStyle style)
{
    if (!style.joinRuns && !style.snapToPixels && !style.recording)
        return;
    state.painter = painter;
    state.style = style;
    previous = fillState;
    fillState = &state;
    active = true;
}

StyledFills::~StyledFills()
{
    if (!active)
        return;
    flushPending(&state);
    fillState = previous;
}

bool fillStyled(QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    FillState* state = stateOf(painter);
    if (takeStyledFill(state, painter, rect, brush))
        return true;
    // A fill that goes to the device past the style, which a recording cannot give again.
    if (state && state->style.recording)
        state->style.recording->spoil();
    return false;
}

bool fillShapesStyled(QPainter* painter, const QPainterPath& shapes, const QBrush& brush)
{
    FillState* state = stateOf(painter);
    if (!state)
        return false;
    flushPending(state);
    if (brush.style() != Qt::SolidPattern) {
        if (state->style.recording)
            state->style.recording->spoil();
        return false;
    }
    QPainterPath onDevice = painter->deviceTransform().map(shapes);
    painter->save();
    setDeviceTransform(painter, QTransform());
    painter->fillPath(onDevice, brush);
    painter->restore();
    if (state->style.recording)
        state->style.recording->addShapes(std::move(onDevice), brush);
    return true;
}

bool stylesFills(const QPainter* painter)
{
    return stateOf(painter) != nullptr;
}

bool joinsOnDevice(const QPainter* painter, const QBrush& brush)
{
    const FillState* state = stateOf(painter);
    return state && state->style.joinRuns && brush.style() == Qt::SolidPattern &&
           keepsAxes(painter->deviceTransform());
}

void flushStyledFills(const QPainter* painter)
{
    flushPending(stateOf(painter));
}

namespace
{
// The blocks on the device between the lines xs and ys give; snapped, each edge a snapped line.
// Swapped (turned a quarter), the columns' lines lie along the device's y axis, the rows' along x.
template <typename Xs>
QVector<QRectF> blocksOnDevice(const GridBlocks& blocks, const Xs& xs, const AllAxisLines& ys,
                               bool snap, bool swapped)
{
    const auto between = [swapped](double x0, double x1, double y0, double y1) {
        return swapped ? ::between(y0, y1, x0, x1) : ::between(x0, x1, y0, y1);
    };
    // Never more rectangles than blocks: written through a pointer, without QVector's checks.
    QVector<QRectF> onDevice(blocks.size());
    QRectF* out = onDevice.data();
    for (const GridBlock& b : blocks) {
        const QRectF rect =
            between(xs.exact(b.left), xs.exact(b.right), ys.exact(b.top), ys.exact(b.bottom));
        // Written so that NaN sizes are left out too, as the joined fills leave them.
        if (!(rect.width() > 0 && rect.height() > 0))
            continue;
        if (!snap) {
            *out++ = rect;
            continue;
        }
        // A sliver thinner than half a pixel keeps its own edges rather than vanish.
        const QRectF snapped = between(xs.snapped(b.left), xs.snapped(b.right), ys.snapped(b.top),
                                       ys.snapped(b.bottom));
        *out++ = snapped.isEmpty() ? rect : snapped;
    }
    onDevice.resize(int(out - onDevice.constData()));
    return onDevice;
}
} // namespace

void fillGridOnDevice(QPainter* painter, const GridBlocks& blocks, int columns, int rows,
                      const GridGeometry& grid, const QBrush& brush)
{
    const QTransform& transform = painter->deviceTransform();
    FillState* state = stateOf(painter);
    // Snapped, each line is rounded once, and every block's edges are rounded lines.
    const bool snap = state->style.snapToPixels;
    const bool swapped = swapsAxes(transform);
    const AxisLines xs{nullptr, grid.left, grid.moduleWidth,
                       swapped ? transform.m12() : transform.m11(),
                       swapped ? transform.dy() : transform.dx()};
    const AllAxisLines ys({grid.rowLines, 0, 0, swapped ? transform.m21() : transform.m22(),
                           swapped ? transform.dx() : transform.dy()},
                          rows, snap);
    // Lines on pixel edges already (whole modules at whole pixels, unscaled) are their own
    // snapped lines: the blocks' edges need no rounding.
    const bool whole = snap && !swapped && xs.scale == 1 && ys.scale() == 1 &&
                       isWholeNumber(xs.first) && isWholeNumber(xs.step) &&
                       isWholeNumber(xs.shift) && ys.allSnapped();
    const bool rounds = snap && !whole;
    // Each block has two edges across.
    const bool mostColumns = 2 * blocks.size() > columns;
    state->brush = brush;
    fillOnDevice(
        painter,
        mostColumns ? blocksOnDevice(blocks, AllAxisLines(xs, columns, rounds), ys, rounds, swapped)
                    : blocksOnDevice(blocks, xs, ys, rounds, swapped),
        *state, true, whole);
}

namespace
{
// Whether the grid's lines lie on whole pixels of a device that the painter moves onto by whole
// pixels.
bool isOnWholePixels(const QTransform& transform, const GridGeometry& grid, int rows)
{
    if (!movesByWholePixels(transform) || !isWholeNumber(grid.left) ||
        !isWholeNumber(grid.moduleWidth) || !(grid.moduleWidth > 0))
        return false;
    for (int r = 0; r <= rows; ++r) {
        if (!isWholeNumber(grid.rowLines[r]))
            return false;
    }
    return true;
}
} // namespace

bool fillGridRunsOnPixels(QPainter* painter, const unsigned char* rows, int rowBytes, int rowCount,
                          int columns, const GridGeometry& grid, const QBrush& brush)
{
    FillState* state = stateOf(painter);
    const QTransform& transform = painter->deviceTransform();
    if (!state || !state->style.snapToPixels || !paintsPixels(painter) ||
        !isOnWholePixels(transform, grid, rowCount))
        return false;
    // The rows are read once, into what the recording keeps, and filled from there as a replay
    // fills them.
    GridRuns runs(rows, rowBytes, rowCount, columns, grid);
    runs.fill(painter, brush);
    state->brush = brush;
    if (state->style.recording)
        state->style.recording->addGridRuns(std::move(runs), transform, brush);
    return true;
}

void recordText(const QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    const FillState* state = stateOf(painter);
    if (state && state->style.recording)
        state->style.recording->addText(painter, zone, flags, text);
}
