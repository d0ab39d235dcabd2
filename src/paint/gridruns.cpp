// SPDX-License-Identifier: BSD-3-Clause
#include "gridruns.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

GridRuns::GridRuns(const unsigned char* rows, int rowBytes, int rowCount, int columns,
                   const GridGeometry& grid)
    : left(grid.left), moduleWidth(grid.moduleWidth), rowCount(std::max(rowCount, 0)),
      columns(std::max(std::min(columns, rowBytes * 8), 0)), wordsPerRow((this->columns + 63) / 64),
      data(this->rowCount + 1 + this->rowCount * wordsPerRow)
{
    quint64* out = data.data();
    for (int k = 0; k <= this->rowCount; ++k)
        std::memcpy(out++, &grid.rowLines[k], sizeof(double));
    for (int r = 0; r < this->rowCount; ++r) {
        const unsigned char* row = rows + qptrdiff(r) * rowBytes;
        for (int first = 0; first < this->columns; first += 64)
            *out++ = moduleWord(row, rowBytes, this->columns, first);
    }
}

double GridRuns::line(int k) const
{
    double value;
    std::memcpy(&value, data.constData() + k, sizeof(double));
    return value;
}

template <typename Rect> void GridRuns::forEachRect(const QPointF& offset, Rect&& rect) const
{
    const quint64* words = data.constData() + rowCount + 1;
    const double m = moduleWidth;
    const double x = left + offset.x();
    for (int r = 0; r < rowCount; ++r, words += wordsPerRow) {
        const double top = line(r);
        const double height = line(r + 1) - top;
        if (!(height > 0))
            continue;
        forEachWordRun(words, columns, [&](int first, int end) {
            rect(QRectF(x + first * m, top + offset.y(), (end - first) * m, height));
        });
    }
}

void GridRuns::fill(QPainter* painter, const QBrush& brush) const
{
    forEachRect(QPointF(), [&](const QRectF& r) { painter->fillRect(r, brush); });
}

QVector<QRectF> GridRuns::rects(const QPointF& offset) const
{
    QVector<QRectF> all;
    forEachRect(offset, [&](const QRectF& r) { all.append(r); });
    return all;
}
