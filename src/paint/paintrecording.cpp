// SPDX-License-Identifier: BSD-3-Clause
#include "paintrecording.h"

#include "devicetransform.h"

#include <QPainter>

// Keeps a painting as an ordered list of steps and paints it again from that list. The add methods
// append to it as the painting goes on, and replay walks it front to back, so what was painted
// later still covers what came earlier. Texts sit in a list of their own, which steps refer to by
// index, so both lists are emptied together; emptying also makes a spoiled recording count as
// complete again.
void PaintRecording::clear()
{
    steps.clear();
    texts.clear();
    complete = true;
}

void PaintRecording::addFills(QVector<QRectF> rects, const QBrush& brush, bool whole)
{
    if (rects.isEmpty())
        return;
    Step step;
    step.brush = brush;
    step.fills = std::move(rects);
    step.whole = whole;
    steps.append(std::move(step));
}

void PaintRecording::addShapes(QPainterPath path, const QBrush& brush)
{
    if (path.isEmpty())
        return;
    Step step;
    step.kind = Kind::Shapes;
    step.brush = brush;
    step.shapes = std::move(path);
    steps.append(std::move(step));
}

void PaintRecording::addGridRuns(GridRuns runs, const QTransform& transform, const QBrush& brush)
{
    Step step;
    step.kind = Kind::Grid;
    step.brush = brush;
    step.grid = std::move(runs);
    step.transform = transform;
    steps.append(std::move(step));
}

void PaintRecording::addText(const QPainter* painter, const QRectF& zone, int flags,
                             const QString& text)
{
    Text drawn;
    drawn.font = painter->font();
    drawn.pen = painter->pen();
    drawn.background = painter->background();
    drawn.direction = painter->layoutDirection();
    drawn.zone = zone;
    drawn.flags = flags;
    drawn.text = text;
    texts.append(std::move(drawn));
    Step step;
    step.kind = Kind::Text;
    step.transform = painter->deviceTransform();
    // The text was appended just above, so its index is the last one: 0 for the first text, 2 for
    // the third. An index stays good when the list grows and moves its elements.
    step.text = texts.size() - 1;
    steps.append(std::move(step));
}

namespace
{
// Rectangles of whole pixels, as the painting filled them: without a pen.
void fillWhole(QPainter* painter, const QVector<QRectF>& rects, const QBrush& brush)
{
    painter->setPen(Qt::NoPen);
    // Lives only for this call, so its batch ends before the next step changes the painter's
    // transform.
    WholePixelFills fills(painter, brush);
    for (const QRectF& rect : rects)
        fills.add(rect.toRect());
}
} // namespace

// Does not look at whether the recording is complete; that is left to the caller. Each step sets
// the transform it needs, since the step before may have left another, and the painter's own state
// returns at the end.
void PaintRecording::replay(QPainter* painter) const
{
    painter->save();
    for (const Step& step : steps) {
        switch (step.kind) {
        case Kind::Fills:
            // These rectangles are already in device coordinates, so the identity keeps them from
            // being transformed twice.
            setDeviceTransform(painter, QTransform());
            if (step.whole)
                fillWhole(painter, step.fills, step.brush);
            else
                for (const QRectF& rect : step.fills)
                    painter->fillRect(rect, step.brush);
            break;
        case Kind::Shapes:
            setDeviceTransform(painter, QTransform());
            painter->fillPath(step.shapes, step.brush);
            break;
        case Kind::Grid:
            setDeviceTransform(painter, step.transform);
            // As the painting filled the runs, without a pen.
            painter->setPen(Qt::NoPen);
            step.grid.fill(painter, step.brush);
            break;
        case Kind::Text: {
            const Text& drawn = texts[step.text];
            setDeviceTransform(painter, step.transform);
            painter->setFont(drawn.font);
            painter->setPen(drawn.pen);
            painter->setBackground(drawn.background);
            painter->setLayoutDirection(drawn.direction);
            painter->drawText(drawn.zone, drawn.flags, drawn.text);
            break;
        }
        }
    }
    painter->restore();
}
