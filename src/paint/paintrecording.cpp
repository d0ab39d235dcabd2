// SPDX-License-Identifier: BSD-3-Clause
#include "paintrecording.h"

#include "devicetransform.h"

#include <QPainter>

void PaintRecording::clear()
{
    steps.clear();
    // Room for a symbol's fills and a few texts, taken at once rather than grown step by step.
    steps.reserve(kTypicalSteps);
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

void PaintRecording::addShapes(QPainterPath path, const QBrush& brush)
{
    if (path.isEmpty())
        return;
    Step step;
    step.brush = brush;
    step.shapes = std::move(path);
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
    step.direction = painter->layoutDirection();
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
        if (!step.shapes.isEmpty()) {
            setDeviceTransform(painter, QTransform());
            painter->fillPath(step.shapes, step.brush);
            continue;
        }
        setDeviceTransform(painter, step.transform);
        painter->setFont(*step.font);
        painter->setPen(step.pen);
        painter->setBackground(step.background);
        painter->setLayoutDirection(step.direction);
        painter->drawText(step.zone, step.flags, step.text);
    }
    painter->restore();
}
