// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_RUNMERGER_H
#define VARNEL_RUNMERGER_H

#include <QRectF>
#include <QVarLengthArray>
#include <QVector>

// Collects the dark modules of a symbol and gives them back as few rectangles covering exactly
// the same area: touching modules of a row joined into runs, then runs of the same extent in
// touching rows joined. Vector and antialiased devices then show no seams between modules.
class RunMerger
{
public:
    // Not a QVector, whose append checks for sharing at every module, nor a std::vector, whose
    // code the library would export.
    using Rects = QVarLengthArray<QRectF, 256>;

    void add(const QRectF& rect);
    bool isEmpty() const { return rects.isEmpty(); }
    void clear();
    // The joined rectangles, top to bottom and left to right.
    QVector<QRectF> merged() const;

private:
    Rects rects;
    // Whether the rectangles came in painting order, kept as they come so that merged() need not
    // look again.
    bool inOrder = true;
};

#endif
