// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_PAINTRECORDING_H
#define VARNEL_PAINTRECORDING_H

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <optional>

class QPainter;

// What a styled painting gave its device: its fills and shapes in device coordinates, as filled,
// and its texts with the transform, font, pen and background they were drawn with. Painting it
// again on a painter in the same state paints the same pixels and shapes without working any of it
// out. Complete unless something was painted past the style (a rotated painter, a patterned brush).
class PaintRecording
{
public:
    bool isComplete() const { return complete; }
    void clear();
    void replay(QPainter* painter) const;

    void addFills(QVector<QRectF> rects, const QBrush& brush);
    // Shapes other than rectangles, in device coordinates.
    void addShapes(QPainterPath path, const QBrush& brush);
    void addText(const QPainter* painter, const QRectF& zone, int flags, const QString& text);
    void spoil() { complete = false; }

private:
    static constexpr int kTypicalSteps = 4;
    struct Step {
        QBrush brush;
        QVector<QRectF> fills; // shapes or a text when empty
        QPainterPath shapes;
        QTransform transform;
        // A text's only: a QFont made for each fill would look the application's font up.
        std::optional<QFont> font;
        QPen pen;
        QBrush background;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRectF zone;
        int flags = 0;
        QString text;
    };
    QVector<Step> steps;
    bool complete = true;
};

#endif
