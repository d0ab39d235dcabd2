// SPDX-License-Identifier: BSD-3-Clause
#include "runmerger.h"

#include <algorithm>
#include <cmath>

namespace
{
using Rects = RunMerger::Rects;

// Edges computed as c × m and (c + 1) × m differ in their last bits; a module is never that
// narrow, so closer edges are the same edge.
bool sameEdge(double a, double b)
{
    // Most edges are computed alike and meet exactly; an infinite one meets no edge.
    const double apart = a - b;
    return apart == 0 || std::fabs(apart) <= 1e-9 * (1 + std::fabs(a) + std::fabs(b));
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
Rects joinRows(const Rects& rects)
{
    Rects out;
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
QVector<QRectF> joinColumns(const Rects& runs)
{
    const int count = runs.size();
    // Never more blocks than runs: written through a pointer, without QVector's checks.
    QVector<QRectF> joined(count);
    QRectF* blocks = joined.data();
    int blockCount = 0;
    // The blocks that reach the row above and those that reach this row, left to right.
    QVarLengthArray<int, 64> lists[2];
    int openList = 0;
    for (int first = 0; first < count;) {
        const QVarLengthArray<int, 64>& open = lists[openList];
        QVarLengthArray<int, 64>& reaching = lists[1 - openList];
        int end = first + 1;
        while (end < count && sameRow(runs[first], runs[end]))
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
            reaching.append(blockCount);
            blocks[blockCount++] = run;
        }
        openList = 1 - openList;
        first = end;
    }
    joined.resize(blockCount);
    return joined;
}
} // namespace

void RunMerger::add(const QRectF& rect)
{
    // The painters give sizes that are not negative; only others need normalizing.
    const QRectF r = rect.width() >= 0 && rect.height() >= 0 ? rect : rect.normalized();
    // Written so that NaN sizes are left out too.
    if (!(r.width() > 0 && r.height() > 0))
        return;
    if (inOrder && !rects.empty() && inPaintingOrder(r, rects.last()))
        inOrder = false;
    rects.append(r);
}

void RunMerger::clear()
{
    rects.clear();
    inOrder = true;
}

QVector<QRectF> RunMerger::merged() const
{
    if (inOrder)
        return joinColumns(joinRows(rects));
    Rects sorted = rects;
    // A lambda, not the function itself: sorting pointers with a function pointer instantiates
    // std::sort's helpers for types of no internal linkage, which the library would export.
    std::sort(sorted.begin(), sorted.end(),
              [](const QRectF& a, const QRectF& b) { return inPaintingOrder(a, b); });
    return joinColumns(joinRows(sorted));
}
