// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_GRIDRUNS_H
#define VARNEL_GRIDRUNS_H

#include "runmerger.h"

#include <QBrush>
#include <QRect>
#include <QVector>
#include <new>

class QPainter;

// Rectangles of whole pixels filled with one brush, in the painter's coordinates, until it ends:
// handed to Qt's raster engine a stack buffer of them at a time through drawRects where that fills
// the very pixels fillRect would at a fraction of its work a rectangle, else filled one by one.
// On an image, rows that every rectangle of a buffer crosses whole, or that a run of its
// rectangles alone crosses whole, alike before the fills, are filled once and copied: the bars of
// a linear symbol, or a row of a grid, cost a row of fills rather than one a pixel row.
class WholePixelFills
{
public:
    WholePixelFills(QPainter* painter, const QBrush& brush);
    ~WholePixelFills();
    WholePixelFills(const WholePixelFills&) = delete;
    WholePixelFills& operator=(const WholePixelFills&) = delete;

    void add(const QRect& rect)
    {
        if (!batched) {
            fillOne(rect);
            return;
        }
        new (&batch.rects[count++]) QRect(rect);
        if (count == kBatch)
            flush();
    }

private:
    static constexpr int kBatch = 256;
    void fillOne(const QRect& rect);
    void flush();
    struct Bands;
    void takeBands(Bands* bands);

    QPainter* painter;
    const QBrush brush;
    QBrush previous;
    bool batched;
    int count = 0;
    // Room for the rectangles, each made as it is added rather than all made empty first.
    union Batch {
        Batch() {}
        QRect rects[kBatch];
    } batch;
};

// The runs of dark modules of a module grid whose lines lie on whole pixels, one rectangle a run
// of a row, as the grid's lines and its rows' words of 64 modules: the rows are read once, and
// the painting and any replay of it fill the very same rectangles from what is kept, a few words a
// row rather than a rectangle a run.
class GridRuns
{
public:
    GridRuns() = default;
    // Rows as joinGridModules reads them, at most rowBytes × 8 columns of them; every line of the
    // grid a whole number well within an int's reach.
    GridRuns(const unsigned char* rows, int rowBytes, int rowCount, int columns,
             const GridGeometry& grid);
    // Fills every run with brush, in the painter's coordinates; rows of no height are left out.
    void fill(QPainter* painter, const QBrush& brush) const;

private:
    int left = 0;
    int moduleWidth = 0;
    int rowCount = 0;
    int columns = 0;
    int wordsPerRow = 0;
    // The rowCount + 1 row lines, then wordsPerRow words a row: one buffer for both.
    QVector<quint64> data;
};

#endif
