// SPDX-License-Identifier: BSD-3-Clause
#include "styledfills.h"

#include "devicetransform.h"
#include "paintrecording.h"
#include "pixelgrid.h"

#include <QBrush>
#include <QPainter>

// The fills of the innermost StyledFills on this thread: its painter, its style and the joined
// fills not painted yet, all of one brush.
struct FillState {
    QPainter* painter = nullptr;
    FillStyle style;
    QBrush brush;
    RunMerger pending;
};

namespace
{
// The innermost StyledFills with a style on this thread.
thread_local FillState* fillState = nullptr;

// The state of the style on this thread when it is this painter's.
FillState* stateOf(const QPainter* painter)
{
    return fillState && fillState->painter == painter ? fillState : nullptr;
}

// Fills rectangles given in device coordinates, whatever the painter's transform; a recording
// keeps them as filled. Snapped already, they are not snapped again.
void fillOnDevice(QPainter* painter, QVector<QRectF> rects, const FillState& state,
                  bool snapped = false)
{
    const bool snap = state.style.snapToPixels && !snapped;
    QRectF* rect = rects.data();
    QRectF* const end = rect + rects.size();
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
    if (!movesAndScales(transform)) {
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
    state = std::make_unique<FillState>();
    state->painter = painter;
    state->style = style;
    previous = fillState;
    fillState = state.get();
}

StyledFills::~StyledFills()
{
    if (!state)
        return;
    flushPending(state.get());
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

bool joinsOnDevice(const QPainter* painter, const QBrush& brush)
{
    const FillState* state = stateOf(painter);
    return state && state->style.joinRuns && brush.style() == Qt::SolidPattern &&
           movesAndScales(painter->deviceTransform());
}

void flushStyledFills(const QPainter* painter)
{
    flushPending(stateOf(painter));
}

void fillGridOnDevice(QPainter* painter, const GridBlocks& blocks, int columns, int rows,
                      const GridGeometry& grid, const QBrush& brush)
{
    const QTransform& transform = painter->deviceTransform();
    const GridLines xs =
        gridLines(columns, grid.left, grid.moduleWidth, transform.m11(), transform.dx());
    const GridLines ys = mappedLines(grid.rowLines, rows, transform.m22(), transform.dy());
    FillState* state = stateOf(painter);
    // Snapped, each line is rounded once, and every block's edges are rounded lines.
    const bool snap = state->style.snapToPixels;
    const GridLines snappedXs = snap ? roundedLines(xs) : GridLines();
    const GridLines snappedYs = snap ? roundedLines(ys) : GridLines();
    QVector<QRectF> onDevice;
    onDevice.reserve(blocks.size());
    for (const GridBlock& b : blocks) {
        const QRectF rect = blockOnDevice(b, xs, ys);
        // Written so that NaN sizes are left out too, as the joined fills leave them.
        if (!(rect.width() > 0 && rect.height() > 0))
            continue;
        if (!snap) {
            onDevice.append(rect);
            continue;
        }
        // A sliver thinner than half a pixel keeps its own edges rather than vanish.
        const QRectF snapped = blockOnDevice(b, snappedXs, snappedYs);
        onDevice.append(snapped.isEmpty() ? rect : snapped);
    }
    state->brush = brush;
    fillOnDevice(painter, std::move(onDevice), *state, true);
}

void recordText(const QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    const FillState* state = stateOf(painter);
    if (state && state->style.recording)
        state->style.recording->addText(painter, zone, flags, text);
}
