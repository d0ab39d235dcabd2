// SPDX-License-Identifier: BSD-3-Clause
#include "runmerger.h"

#include <algorithm>
#include <cmath>

namespace
{
// Edges computed as c × m and (c + 1) × m differ in their last bits; a module is never that
// narrow, so closer edges are the same edge.
bool sameEdge(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(a) + std::fabs(b));
}

bool sameRow(const QRectF& a, const QRectF& b)
{
    return sameEdge(a.top(), b.top()) && sameEdge(a.height(), b.height());
}

// The painters give a row's modules left to right and rows top to bottom, the one order in which
// both joins below take a single pass; anything else is put in that order first.
bool inPaintingOrder(const QRectF& a, const QRectF& b)
{
    if (a.top() != b.top())
        return a.top() < b.top();
    if (a.height() != b.height())
        return a.height() < b.height();
    return a.left() < b.left();
}

// Touching or overlapping rectangles of one row become one run.
QVector<QRectF> joinRows(const QVector<QRectF>& rects)
{
    QVector<QRectF> out;
    out.reserve(rects.size());
    for (const QRectF& r : rects) {
        if (!out.isEmpty() && sameRow(out.last(), r) &&
            (r.left() < out.last().right() || sameEdge(r.left(), out.last().right())))
            out.last().setRight(std::max(out.last().right(), r.right()));
        else
            out.append(r);
    }
    return out;
}

// A run continues the block above it when it has the block's extent and starts where the block
// ends. Both the blocks ending on the row above and the row's runs go left to right, so one walk
// along each pairs them.
QVector<QRectF> joinColumns(const QVector<QRectF>& runs)
{
    QVector<QRectF> blocks;
    QVector<int> open; // blocks that reach the row above, left to right
    QVector<int> reaching;
    for (int first = 0; first < runs.size();) {
        int end = first + 1;
        while (end < runs.size() && sameRow(runs[first], runs[end]))
            ++end;
        reaching.clear();
        int o = 0;
        for (int i = first; i < end; ++i) {
            const QRectF& run = runs[i];
            while (o < open.size() && blocks[open[o]].left() < run.left() &&
                   !sameEdge(blocks[open[o]].left(), run.left()))
                ++o;
            if (o < open.size()) {
                QRectF& block = blocks[open[o]];
                if (sameEdge(block.left(), run.left()) && sameEdge(block.right(), run.right()) &&
                    sameEdge(block.bottom(), run.top())) {
                    block.setBottom(run.bottom());
                    reaching.append(open[o++]);
                    continue;
                }
            }
            reaching.append(blocks.size());
            blocks.append(run);
        }
        open.swap(reaching);
        first = end;
    }
    return blocks;
}
} // namespace

void RunMerger::add(const QRectF& rect)
{
    const QRectF r = rect.normalized();
    // Written so that NaN sizes are left out too.
    if (r.width() > 0 && r.height() > 0)
        rects.append(r);
}

QVector<QRectF> RunMerger::merged() const
{
    if (std::is_sorted(rects.begin(), rects.end(), inPaintingOrder))
        return joinColumns(joinRows(rects));
    QVector<QRectF> sorted = rects;
    std::sort(sorted.begin(), sorted.end(), inPaintingOrder);
    return joinColumns(joinRows(sorted));
}
