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

// Words of modules one row holds at most: libzint's rows are 144 bytes.
constexpr int kMaxGridWords = 18;

// A row as 64-bit words, modules past the row's end light.
struct GridRow {
    quint64 words[kMaxGridWords] = {};
    int count = 0;
};

void readGridRow(const unsigned char* row, int rowBytes, int columns, GridRow* out)
{
    out->count = (columns + 63) / 64;
    for (int w = 0; w < out->count; ++w)
        out->words[w] = moduleWord(row, rowBytes, columns, w * 64);
}

// Whether any module from column low to column high, both included, is set in row; both are
// within the row.
inline bool anySet(const GridRow& row, int low, int high)
{
    const unsigned first = unsigned(low) / 64;
    const unsigned last = unsigned(high) / 64;
    const quint64 fromLow = ~quint64(0) << (unsigned(low) % 64);
    const quint64 toHigh = ~quint64(0) >> (63 - unsigned(high) % 64);
    if (first == last)
        return (row.words[first] & fromLow & toHigh) != 0;
    if ((row.words[first] & fromLow) != 0 || (row.words[last] & toHigh) != 0)
        return true;
    for (unsigned w = first + 1; w < last; ++w) {
        if (row.words[w] != 0)
            return true;
    }
    return false;
}

} // namespace

// A run continues the block above it exactly when the row above agrees with it on the run and on
// the module on each side: there it was the same run. Which block that was is kept by the column
// the run starts at.
GridBlocks joinGridModules(const unsigned char* rows, int rowBytes, int rowCount, int columns)
{
    GridBlocks blocks;
    columns = std::min({columns, rowBytes * 8, kMaxGridWords * 64});
    if (!rows || rowCount <= 0 || columns <= 0)
        return blocks;
    // Room for a typical symbol's blocks, a run for every fourth module, taken at once.
    blocks.reserve(std::min(rowCount * (columns / 4 + 1), 1 << 14));
    QVarLengthArray<int, 256> blockAt(columns);
    GridRow above;
    GridRow row;
    GridRow changed;
    above.count = changed.count = (columns + 63) / 64;
    for (int r = 0; r < rowCount; ++r) {
        readGridRow(rows + qptrdiff(r) * rowBytes, rowBytes, columns, &row);
        for (int w = 0; w < row.count; ++w)
            changed.words[w] = row.words[w] ^ above.words[w];
        // Where a module differs from its left neighbour, found 64 at a time, a run starts and
        // ends in turn.
        int left = -1;
        quint64 carry = 0;
        for (int w = 0; w <= row.count; ++w) {
            const quint64 word = w < row.count ? row.words[w] : 0;
            quint64 edges = word ^ ((word << 1) | carry);
            // Past the last word, only the end of a run that reaches the last module.
            if (w == row.count)
                edges = left >= 0 ? 1 : 0;
            for (; edges != 0; edges &= edges - 1) {
                const int column = std::min(w * 64 + int(qCountTrailingZeroBits(edges)), columns);
                if (left < 0) {
                    left = column;
                    continue;
                }
                const int right = column;
                if (r > 0 &&
                    !anySet(changed, std::max(left - 1, 0), std::min(right, columns - 1))) {
                    blocks[blockAt[left]].bottom = r + 1;
                } else {
                    blockAt[left] = blocks.size();
                    blocks.append({left, r, right, r + 1});
                }
                left = -1;
            }
            carry = word >> 63;
        }
        above = row;
    }
    return blocks;
}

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
