// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_PAINTRECORDING_H
#define VARNEL_PAINTRECORDING_H

#include "gridruns.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVarLengthArray>
#include <QVector>

class QPainter;

// What a styled painting gave its device: its fills and shapes in device coordinates, as filled,
// the runs of module grids in the transform they were filled in, and its texts with the
// transform, font, pen and background they were drawn with. Painting it again on a painter in the
// same state paints the same pixels and shapes without working any of it out. Complete unless
// something was painted past the style (a rotated painter, a patterned brush).
class PaintRecording
{
public:
    bool isComplete() const { return complete; }
    void clear();
    void replay(QPainter* painter) const;

    // Whole, the rectangles' edges all lie on whole pixels.
    void addFills(QVector<QRectF> rects, const QBrush& brush, bool whole = false);
    // Shapes other than rectangles, in device coordinates.
    void addShapes(QPainterPath path, const QBrush& brush);
    // The runs of a grid as filled on a painter of that device transform.
    void addGridRuns(GridRuns runs, const QTransform& transform, const QBrush& brush);
    void addText(const QPainter* painter, const QRectF& zone, int flags, const QString& text);
    void spoil() { complete = false; }

private:
    // A text as drawn, and the painter's state it was drawn in but for the transform.
    struct Text {
        QFont font;
        QPen pen;
        QBrush background;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRectF zone;
        int flags = 0;
        QString text;
    };
    enum class Kind { Fills, Shapes, Grid, Text };
    // A text's font, pen and string live apart, so that the steps of fills, which a painting
    // mostly has, make none of them.
    struct Step {
        Kind kind = Kind::Fills;
        QBrush brush;
        QVector<QRectF> fills;
        bool whole = false;
        QPainterPath shapes;
        GridRuns grid;
        // The device transform of a grid's runs and of a text.
        QTransform transform;
        int text = -1;
    };
    // Room for the few steps a painting has, without an allocation.
    QVarLengthArray<Step, 4> steps;
    QVector<Text> texts;
    bool complete = true;
};

#endif
