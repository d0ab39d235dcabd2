// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"

#include "runmerger.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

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

// The innermost StyledFills with a style on this thread.
thread_local FillState* fillState = nullptr;

QRectF snappedToPixels(const QRectF& rect)
{
    const QRectF snapped(QPointF(std::round(rect.left()), std::round(rect.top())),
                         QPointF(std::round(rect.right()), std::round(rect.bottom())));
    // A sliver thinner than half a pixel keeps its own edges rather than vanish.
    return snapped.isEmpty() ? rect : snapped;
}

// Fills rectangles given in device coordinates, whatever the painter's transform.
void fillOnDevice(QPainter* painter, const QVector<QRectF>& rects, const FillState& state)
{
    painter->save();
    painter->setViewTransformEnabled(false);
    painter->setWorldTransform(QTransform());
    for (const QRectF& rect : rects)
        painter->fillRect(state.style.snapToPixels ? snappedToPixels(rect) : rect, state.brush);
    painter->restore();
}

void flushPending(FillState* state)
{
    if (!state || state->pending.isEmpty())
        return;
    fillOnDevice(state->painter, state->pending.merged(), *state);
    state->pending.clear();
}

// Takes a fill that the style changes: solid, on an untransformed, moved or scaled painter (a
// rotation or a shear would turn device rectangles into other shapes).
bool takeStyledFill(FillState* state, QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    if (!state || state->painter != painter || brush.style() != Qt::SolidPattern)
        return false;
    const QTransform& transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxScale) {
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

StyledFills::StyledFills(QPainter* painter, FillStyle style)
{
    if (!style.joinRuns && !style.snapToPixels)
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

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    if (painter != uncheckedPainter && !isPaintable(painter, rect))
        return;
    if (!takeStyledFill(fillState, painter, rect, brush))
        painter->fillRect(rect, brush);
}

void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    if (fillState && fillState->painter == painter)
        flushPending(fillState);
    if (painter == uncheckedPainter || isPaintable(painter, zone))
        painter->drawText(zone, flags, text);
}
