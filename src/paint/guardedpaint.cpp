// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"

#include "runmerger.h"

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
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

// std::round without its call, which cost as much as a tenth of the fills: the same value for
// every coordinate, the fraction of one that is no larger than 2^52 being exact.
double roundedToPixel(double value)
{
    constexpr double kAllWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(value) < kAllWhole))
        return std::round(value);
    const double whole = double(qint64(value));
    const double fraction = value - whole;
    return fraction >= 0.5 ? whole + 1 : fraction <= -0.5 ? whole - 1 : whole;
}

QRectF snappedToPixels(const QRectF& rect)
{
    const QRectF snapped(QPointF(roundedToPixel(rect.left()), roundedToPixel(rect.top())),
                         QPointF(roundedToPixel(rect.right()), roundedToPixel(rect.bottom())));
    // A sliver thinner than half a pixel keeps its own edges rather than vanish.
    return snapped.isEmpty() ? rect : snapped;
}

// Sets the painter's transform to transform, given from the device's pixels: world and view
// transforms alone would leave in the scale Qt itself puts on a device of a high pixel ratio.
void setDeviceTransform(QPainter* painter, const QTransform& transform)
{
    painter->setViewTransformEnabled(false);
    painter->setWorldTransform(QTransform());
    const QTransform ratioScale = painter->deviceTransform();
    if (!ratioScale.isIdentity())
        painter->setWorldTransform(transform * ratioScale.inverted());
    else if (!transform.isIdentity())
        painter->setWorldTransform(transform);
}

// Fills rectangles given in device coordinates, whatever the painter's transform; a recording
// keeps them as filled.
void fillOnDevice(QPainter* painter, QVector<QRectF> rects, const FillState& state)
{
    const bool snap = state.style.snapToPixels;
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

// Whether the style on this thread joins the solid fills of this painter into device rectangles.
bool joinsOnDevice(const FillState* state, const QPainter* painter, const QBrush& brush)
{
    return state && state->painter == painter && state->style.joinRuns &&
           brush.style() == Qt::SolidPattern &&
           painter->deviceTransform().type() <= QTransform::TxScale;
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

// A fill that goes to the device past the style, which a recording cannot give again.
void spoilRecording(const FillState* state, const QPainter* painter)
{
    if (state && state->painter == painter && state->style.recording)
        state->style.recording->spoil();
}

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush)
{
    // Such a fill paints nothing on any device, and would only be a shape of nothing on some.
    if (brush.style() == Qt::NoBrush)
        return;
    if (painter != uncheckedPainter && !isPaintable(painter, rect))
        return;
    if (!takeStyledFill(fillState, painter, rect, brush)) {
        spoilRecording(fillState, painter);
        painter->fillRect(rect, brush);
    }
}

namespace
{
// Where the lines between grid modules 0 to count lie on the device, along one axis of a
// transform that moves and scales.
QVarLengthArray<double, 256> gridLines(int count, double moduleWidth, double scale, double shift)
{
    QVarLengthArray<double, 256> lines(count + 1);
    for (int k = 0; k <= count; ++k)
        lines[k] = scale * (k * moduleWidth) + shift;
    return lines;
}

inline QRectF blockOnDevice(const GridBlock& b, const QVarLengthArray<double, 256>& xs,
                            const QVarLengthArray<double, 256>& ys)
{
    return QRectF(QPointF(std::min(xs[b.left], xs[b.right]), std::min(ys[b.top], ys[b.bottom])),
                  QPointF(std::max(xs[b.left], xs[b.right]), std::max(ys[b.top], ys[b.bottom])));
}

} // namespace

void fillGridGuarded(QPainter* painter, const GridBlocks& blocks, double moduleWidth,
                     const QBrush& brush)
{
    const auto block = [moduleWidth](const GridBlock& b) {
        return QRectF(QPointF(b.left * moduleWidth, b.top * moduleWidth),
                      QPointF(b.right * moduleWidth, b.bottom * moduleWidth));
    };
    if (!joinsOnDevice(fillState, painter, brush) || blocks.isEmpty()) {
        for (const GridBlock& b : blocks)
            fillGuarded(painter, block(b), brush);
        return;
    }
    flushPending(fillState);
    int columns = 0;
    int rows = 0;
    for (const GridBlock& b : blocks) {
        columns = std::max(columns, b.right);
        rows = std::max(rows, b.bottom);
    }
    // Every block lies within the grid's bounds, so one test stands for all of them.
    if (painter != uncheckedPainter &&
        !isPaintable(painter, QRectF(0, 0, columns * moduleWidth, rows * moduleWidth)))
        return;
    const QTransform& transform = painter->deviceTransform();
    const auto xs = gridLines(columns, moduleWidth, transform.m11(), transform.dx());
    const auto ys = gridLines(rows, moduleWidth, transform.m22(), transform.dy());
    QVector<QRectF> onDevice;
    onDevice.reserve(blocks.size());
    for (const GridBlock& b : blocks) {
        const QRectF rect = blockOnDevice(b, xs, ys);
        // Written so that NaN sizes are left out too, as the joined fills leave them.
        if (rect.width() > 0 && rect.height() > 0)
            onDevice.append(rect);
    }
    fillState->brush = brush;
    fillOnDevice(painter, std::move(onDevice), *fillState);
}

void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text)
{
    const bool styled = fillState && fillState->painter == painter;
    if (styled)
        flushPending(fillState);
    if (painter != uncheckedPainter && !isPaintable(painter, zone))
        return;
    painter->drawText(zone, flags, text);
    if (styled && fillState->style.recording)
        fillState->style.recording->addText(painter, zone, flags, text);
}

void PaintRecording::clear()
{
    steps.clear();
    complete = true;
}

void PaintRecording::addFills(QVector<QRectF> rects, const QBrush& brush)
{
    if (rects.isEmpty())
        return;
    Step step;
    step.brush = brush;
    step.fills = std::move(rects);
    steps.append(std::move(step));
}

void PaintRecording::addText(const QPainter* painter, const QRectF& zone, int flags,
                             const QString& text)
{
    Step step;
    step.transform = painter->deviceTransform();
    step.font = painter->font();
    step.pen = painter->pen();
    step.background = painter->background();
    step.zone = zone;
    step.flags = flags;
    step.text = text;
    steps.append(std::move(step));
}

void PaintRecording::replay(QPainter* painter) const
{
    painter->save();
    for (const Step& step : steps) {
        if (!step.fills.isEmpty()) {
            setDeviceTransform(painter, QTransform());
            for (const QRectF& rect : step.fills)
                painter->fillRect(rect, step.brush);
            continue;
        }
        setDeviceTransform(painter, step.transform);
        painter->setFont(step.font);
        painter->setPen(step.pen);
        painter->setBackground(step.background);
        painter->drawText(step.zone, step.flags, step.text);
    }
    painter->restore();
}
