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
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool byRowThenLeft(const QRectF& a, const QRectF& b)
{
    if (!sameEdge(a.top(), b.top()))
        return a.top() < b.top();
    if (!sameEdge(a.height(), b.height()))
        return a.height() < b.height();
    return a.left() < b.left();
}

bool byColumnThenTop(const QRectF& a, const QRectF& b)
{
    if (!sameEdge(a.left(), b.left()))
        return a.left() < b.left();
    if (!sameEdge(a.right(), b.right()))
        return a.right() < b.right();
    return a.top() < b.top();
}

// Joins each rectangle into the one before it when they touch.
template <typename Touching>
QVector<QRectF> joinSorted(const QVector<QRectF>& sorted, Touching touching)
{
    QVector<QRectF> out;
    for (const QRectF& r : sorted) {
        if (!out.isEmpty() && touching(out.last(), r))
            out.last() = out.last().united(r);
        else
            out.append(r);
    }
    return out;
}

QVector<QRectF> joinRows(QVector<QRectF> rects)
{
    std::sort(rects.begin(), rects.end(), byRowThenLeft);
    return joinSorted(rects, [](const QRectF& a, const QRectF& b) {
        return sameEdge(a.top(), b.top()) && sameEdge(a.height(), b.height()) &&
               (b.left() < a.right() || sameEdge(b.left(), a.right()));
    });
}

QVector<QRectF> joinColumns(QVector<QRectF> runs)
{
    std::sort(runs.begin(), runs.end(), byColumnThenTop);
    return joinSorted(runs, [](const QRectF& a, const QRectF& b) {
        return sameEdge(a.left(), b.left()) && sameEdge(a.right(), b.right()) &&
               sameEdge(a.bottom(), b.top());
    });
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
    QVector<QRectF> out = joinColumns(joinRows(rects));
    std::sort(out.begin(), out.end(), [](const QRectF& a, const QRectF& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return out;
}
