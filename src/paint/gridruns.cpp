// SPDX-License-Identifier: BSD-3-Clause
#include "gridruns.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace
{
// Whether QPainter::drawRects fills the rectangles as fillRect would, pixel for pixel, at a
// fraction of its work: Qt's raster engine fills whole-pixel rectangles of its brush straight
// when no pen outlines them, nothing antialiases them and the painter at most moves.
bool drawsRectsAsFills(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter->pen().style() == Qt::NoPen &&
           !painter->testRenderHint(QPainter::Antialiasing) &&
           painter->deviceTransform().type() <= QTransform::TxTranslate;
}
} // namespace

WholePixelFills::WholePixelFills(QPainter* painter, const QBrush& brush)
    : painter(painter), brush(brush), batched(drawsRectsAsFills(painter))
{
    if (!batched)
        return;
    previous = painter->brush();
    painter->setBrush(brush);
}

WholePixelFills::~WholePixelFills()
{
    if (!batched)
        return;
    flush();
    painter->setBrush(previous);
}

void WholePixelFills::fillOne(const QRect& rect)
{
    painter->fillRect(QRectF(rect), brush);
}

void WholePixelFills::flush()
{
    if (count > 0)
        painter->drawRects(batch.rects, count);
    count = 0;
}

GridRuns::GridRuns(const unsigned char* rows, int rowBytes, int rowCount, int columns,
                   const GridGeometry& grid)
    : left(int(grid.left)), moduleWidth(int(grid.moduleWidth)), rowCount(std::max(rowCount, 0)),
      columns(std::max(std::min(columns, rowBytes * 8), 0)), wordsPerRow((this->columns + 63) / 64),
      data(this->rowCount + 1 + this->rowCount * wordsPerRow)
{
    quint64* out = data.data();
    for (int k = 0; k <= this->rowCount; ++k)
        *out++ = quint64(qint64(grid.rowLines[k]));
    for (int r = 0; r < this->rowCount; ++r) {
        const unsigned char* row = rows + qptrdiff(r) * rowBytes;
        for (int first = 0; first < this->columns; first += 64)
            *out++ = moduleWord(row, rowBytes, this->columns, first);
    }
}

template <typename Rect> void GridRuns::forEachRun(Rect&& rect) const
{
    const quint64* lines = data.constData();
    const quint64* words = lines + rowCount + 1;
    const int m = moduleWidth;
    for (int r = 0; r < rowCount; ++r, words += wordsPerRow) {
        const int top = int(qint64(lines[r]));
        const int height = int(qint64(lines[r + 1])) - top;
        if (height <= 0)
            continue;
        forEachWordRun(words, columns, [&](int first, int end) {
            rect(QRect(left + first * m, top, (end - first) * m, height));
        });
    }
}

void GridRuns::fill(QPainter* painter, const QBrush& brush) const
{
    WholePixelFills fills(painter, brush);
    forEachRun([&fills](const QRect& rect) { fills.add(rect); });
}
