// SPDX-License-Identifier: BSD-3-Clause
#include "gridruns.h"

#include "devicetransform.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
// Whether QPainter::drawRects fills the rectangles as fillRect would, pixel for pixel, at a
// fraction of its work: Qt's raster engine fills whole-pixel rectangles of its brush straight
// when no pen outlines them, nothing antialiases them and the painter at most moves, by whole
// pixels (moved by part of one, it rounds their edges otherwise than fillRect does).
bool drawsRectsAsFills(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter->pen().style() == Qt::NoPen &&
           !painter->testRenderHint(QPainter::Antialiasing) &&
           movesByWholePixels(painter->deviceTransform());
}

// Fewer rectangles or rows than these fill faster than their rows are compared and copied, as
// do fewer rectangles than one for this many bytes of a row.
constexpr int kBandRectangles = 8;
constexpr int kBandRows = 3;
constexpr size_t kBandBytesPerRectangle = 96;

// The image the painter's engine paints, where its rows can be copied byte for byte and at most
// a system clip of one rectangle clips the painting, as a widget's has; else null. The part of
// the image painted goes to bounds, in device coordinates.
QImage* imageOf(const QPainter* painter, QRect* bounds)
{
    QPaintEngine* engine = painter->paintEngine();
    QImage* image = dynamic_cast<QImage*>(engine->paintDevice());
    if (!image || painter->hasClipping() || image->depth() < 8 || image->depth() % 8 != 0)
        return nullptr;
    *bounds = image->rect();
    const QRegion clip = engine->systemClip();
    if (clip.isEmpty())
        return image;
    if (clip.rectCount() != 1)
        return nullptr;
    *bounds &= clip.boundingRect();
    return image;
}

// The rows every rectangle crosses from its top to its bottom and the columns of them all,
// within bounds; empty where the rectangles share no row.
QRect bandOf(const QRect* rects, int count, const QRect& bounds)
{
    int top = bounds.top();
    int bottom = bounds.bottom();
    int left = INT_MAX;
    int right = INT_MIN;
    for (const QRect* rect = rects; rect != rects + count; ++rect) {
        top = std::max(top, rect->top());
        bottom = std::min(bottom, rect->bottom());
        if (top > bottom || rect->isEmpty())
            return {};
        left = std::min(left, rect->left());
        right = std::max(right, rect->right());
    }
    left = std::max(left, bounds.left());
    right = std::min(right, bounds.right());
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The band's rows on the image: where the first row's bytes start, then the stride.
struct BandRows {
    qsizetype first = 0;
    size_t bytes = 0;
    qsizetype stride = 0;
    int count = 0;
};

bool rowsAlike(const uchar* bits, const BandRows& rows)
{
    const uchar* first = bits + rows.first;
    for (int k = 1; k < rows.count; ++k) {
        if (std::memcmp(first + k * rows.stride, first, rows.bytes) != 0)
            return false;
    }
    return true;
}

void copyFirstRow(uchar* bits, const BandRows& rows)
{
    uchar* first = bits + rows.first;
    for (int k = 1; k < rows.count; ++k)
        std::memcpy(first + k * rows.stride, first, rows.bytes);
}

// Where each run of rectangles of the very same rows ends, when the runs follow each other down
// the device without sharing a row, as a grid's rows do; nothing otherwise.
QVarLengthArray<int, 64> runsDown(const QRect* rects, int count)
{
    QVarLengthArray<int, 64> ends;
    for (int k = 1; k < count; ++k) {
        if (rects[k].top() == rects[k - 1].top() && rects[k].bottom() == rects[k - 1].bottom())
            continue;
        if (rects[k].top() <= rects[k - 1].bottom())
            return {};
        ends.append(k);
    }
    ends.append(count);
    return ends;
}
} // namespace

// Rows to copy once the fills are painted, and the parts of rectangles outside those rows.
struct WholePixelFills::Bands {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int pixelBytes = 0;
    QPoint shift;
    QRect bounds;
    QVarLengthArray<BandRows, 64> rows;
    QVarLengthArray<QRect, 32> outside;

    // Every row of the band meets the very same fills; alike before them, the rows are alike
    // after them, whatever the colour, opacity or composition mode: the rectangles shrink to the
    // band's first row, their parts above and below it kept aside.
    bool take(QRect* rects, int count)
    {
        // A grid's runs go from left to right: the first and the last tell at once whether a
        // band of them may pay, before the band is sought.
        const qint64 span = qint64(rects[count - 1].right()) - rects[0].left() + 1;
        if (count < kBandRectangles || count * qint64(kBandBytesPerRectangle) < span * pixelBytes)
            return false;
        const QRect band = bandOf(rects, count, bounds);
        const size_t bytes = size_t(band.width()) * size_t(pixelBytes);
        if (band.height() < kBandRows || size_t(count) * kBandBytesPerRectangle < bytes)
            return false;
        const BandRows alike{(band.top() + shift.y()) * stride +
                                 qsizetype(band.left() + shift.x()) * pixelBytes,
                             bytes, stride, band.height()};
        if (!rowsAlike(bits, alike))
            return false;
        for (QRect* rect = rects; rect != rects + count; ++rect) {
            if (rect->top() < band.top())
                outside.append(
                    QRect(rect->left(), rect->top(), rect->width(), band.top() - rect->top()));
            if (rect->bottom() > band.bottom())
                outside.append(QRect(QPoint(rect->left(), band.bottom() + 1), rect->bottomRight()));
            *rect = QRect(rect->left(), band.top(), rect->width(), 1);
        }
        rows.append(alike);
        return true;
    }
};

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
    if (count == 0)
        return;
    Bands bands;
    takeBands(&bands);
    painter->drawRects(batch.rects, count);
    if (!bands.outside.isEmpty())
        painter->drawRects(bands.outside.constData(), bands.outside.size());
    for (const BandRows& rows : bands.rows)
        copyFirstRow(bands.bits, rows);
    count = 0;
}

// One band that every rectangle crosses, as a linear symbol's bars make, or else a band for
// each run of rectangles of the same rows, as a grid's rows make.
void WholePixelFills::takeBands(Bands* bands)
{
    if (count < kBandRectangles || brush.style() != Qt::SolidPattern)
        return;
    QRect painted;
    QImage* image = imageOf(painter, &painted);
    if (!image)
        return;
    // Batched, the painter moves by whole pixels.
    const QTransform& transform = painter->deviceTransform();
    // The painter's begin made the image's buffer its own: bits() copies nothing.
    bands->bits = image->bits();
    bands->stride = image->bytesPerLine();
    bands->pixelBytes = image->depth() / 8;
    bands->shift = QPoint(int(transform.dx()), int(transform.dy()));
    bands->bounds = painted.translated(-bands->shift);
    if (bands->take(batch.rects, count))
        return;
    const QVarLengthArray<int, 64> ends = runsDown(batch.rects, count);
    if (ends.size() < 2)
        return;
    int start = 0;
    for (int end : ends) {
        bands->take(batch.rects + start, end - start);
        start = end;
    }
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

void GridRuns::fill(QPainter* painter, const QBrush& brush) const
{
    WholePixelFills fills(painter, brush);
    const quint64* lines = data.constData();
    const quint64* words = lines + rowCount + 1;
    const int m = moduleWidth;
    for (int r = 0; r < rowCount; ++r, words += wordsPerRow) {
        const int top = int(qint64(lines[r]));
        const int height = int(qint64(lines[r + 1])) - top;
        if (height <= 0)
            continue;
        forEachWordRun(words, columns, [&](int first, int end) {
            fills.add(QRect(left + first * m, top, (end - first) * m, height));
        });
    }
}
