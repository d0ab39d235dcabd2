// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_RUNMERGER_H
#define VARNEL_RUNMERGER_H

#include <QRectF>
#include <QVector>

// Collects the dark modules of a symbol and gives them back as few rectangles covering exactly
// the same area: touching modules of a row joined into runs, then runs of the same extent in
// touching rows joined. Vector and antialiased devices then show no seams between modules.
class RunMerger
{
public:
    void add(const QRectF& rect);
    bool isEmpty() const { return rects.isEmpty(); }
    void clear() { rects.clear(); }
    // The joined rectangles, top to bottom and left to right.
    QVector<QRectF> merged() const;

private:
    QVector<QRectF> rects;
};

#endif
