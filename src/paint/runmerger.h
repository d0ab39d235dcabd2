// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_RUNMERGER_H
#define VARNEL_RUNMERGER_H

#include <QRectF>
#include <QVarLengthArray>
#include <QVector>
#include <QtEndian>
#include <QtGlobal>
#include <cstring>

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

// The 64 modules of a row from column first on, eight a byte, the first in the lowest bit; none
// past the row's columns. Rows are rowBytes long, and a word past their end reads as light.
inline quint64 moduleWord(const unsigned char* row, int rowBytes, int columns, int first)
{
    const int at = first / 8;
    quint64 word;
    // Within the row, one load of eight bytes; a word that reaches past its end is copied.
    if (rowBytes - at >= 8) {
        word = qFromLittleEndian<quint64>(row + at);
    } else {
        unsigned char bytes[8] = {};
        std::memcpy(bytes, row + at, size_t(qBound(0, rowBytes - at, 8)));
        word = qFromLittleEndian<quint64>(bytes);
    }
    const int count = columns - first;
    return count >= 64 ? word : count <= 0 ? 0 : word & ((quint64(1) << count) - 1);
}

// Calls run(first, end) for every run of touching dark modules of a row of columns modules, left
// to right, from column first up to, not including, column end, the row's modules given 64 at a
// time by wordAt(first) as moduleWord gives them: the places where a module differs from its left
// neighbour start and end the runs in turn.
template <typename WordAt, typename Run>
void forEachRunOfWords(int columns, WordAt&& wordAt, Run&& run)
{
    int start = -1;
    quint64 carry = 0;
    for (int first = 0; first < columns; first += 64) {
        const quint64 word = wordAt(first);
        for (quint64 edges = word ^ ((word << 1) | carry); edges != 0; edges &= edges - 1) {
            const int column = first + int(qCountTrailingZeroBits(edges));
            if (start < 0) {
                start = column;
                continue;
            }
            run(start, column);
            start = -1;
        }
        carry = word >> 63;
    }
    if (start >= 0)
        run(start, columns);
}

// The runs of a row of rowBytes bytes, eight modules a byte, the first in the lowest bit.
template <typename Run>
void forEachRowRun(const unsigned char* row, int rowBytes, int columns, Run&& run)
{
    forEachRunOfWords(
        columns, [=](int first) { return moduleWord(row, rowBytes, columns, first); }, run);
}

// The runs of a row kept as the words moduleWord gives, one after another.
template <typename Run> void forEachWordRun(const quint64* words, int columns, Run&& run)
{
    forEachRunOfWords(
        columns, [words](int first) { return words[first / 64]; }, run);
}

// A block of dark modules on a module grid, in whole modules: from column left and row top up to,
// not including, column right and row bottom.
struct GridBlock {
    int left;
    int top;
    int right;
    int bottom;
};
using GridBlocks = QVarLengthArray<GridBlock, 256>;

// Where the lines of a module grid lie in drawing units: column line k at left + k × moduleWidth,
// row line k at rowLines[k], from 0 to the grid's row count. Rows may differ in height: the rows
// of a stacked symbol, its bars and its separators.
struct GridGeometry {
    double left;
    double moduleWidth;
    const double* rowLines;
};

// The dark modules of a grid joined as RunMerger joins them, but counted in whole modules: runs of
// a row read 64 modules at a time, then runs of the same columns in touching rows. Rows are
// rowBytes apart, eight modules a byte, the first in the lowest bit. Top to bottom and left to
// right by each block's first row.
GridBlocks joinGridModules(const unsigned char* rows, int rowBytes, int rowCount, int columns);

#endif
