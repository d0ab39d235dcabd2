// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <zint.h>

namespace
{
// DataBar Stacked: two rows of bars around one separator row.
bool isStackedBarRow(int row)
{
    return row == 0 || row == 2;
}

// Stacked Omnidirectional and Expanded Stacked: a row of bars, then three separator rows.
bool isMultiRowBarRow(int row)
{
    return row % 4 == 0;
}

int multiRowBarRows(int rows)
{
    return rows > 0 ? (rows - 1) / 4 + 1 : 0;
}
} // namespace

double ZintWrapper::paintRows(QPainter* painter, double left, int rows,
                              const std::function<double(int)>& rowHeight)
{
    const double m = settings.moduleWidth;
    rows = std::min(rows, symbol->rows);
    // Row r lies from lines[r] to lines[r + 1], heights[r] high.
    QVarLengthArray<double, kMaxRows + 1> lines(std::max(rows, 0) + 1);
    QVarLengthArray<double, kMaxRows> heights(std::max(rows, 0));
    lines[0] = 0;
    for (int r = 0; r < rows; ++r) {
        heights[r] = rowHeight(r);
        lines[r + 1] = lines[r] + heights[r];
    }
    if (joinsOnGrid(painter, left, rows, lines.data(), heights.data())) {
        const GridGeometry grid{left, m, lines.data()};
        // On whole pixels each row's runs are filled straight from its bits: joining the start
        // and stop patterns down the rows saves fills, but its blocks and their rectangles cost
        // more memory and time than the fills they save. Elsewhere the rows are joined.
        fillModuleGridGuarded(painter, symbol->encoded_data[0], kRowBytes, rows, symbol->width,
                              grid, foregroundBrush);
        return lines[rows];
    }
    const bool unguarded = fillsUnguarded(painter, foregroundBrush);
    for (int r = 0; r < rows; ++r) {
        const double y = lines[r];
        const double h = heights[r];
        forEachDarkModule(r, [&](int c) {
            const QRectF bar(left + c * m, y, m, h);
            if (unguarded)
                painter->fillRect(bar, foregroundBrush);
            else
                fillGuarded(painter, bar, foregroundBrush);
        });
    }
    return lines[rows];
}

// The joined fills join whole modules as the module grid does when every module has a size and
// the grid is wholly within reach; else each module is filled and checked by itself.
bool ZintWrapper::joinsOnGrid(const QPainter* painter, double left, int rows, const double* lines,
                              const double* heights) const
{
    const double m = settings.moduleWidth;
    if (!fillStyle.joinRuns || rows <= 0 || rows > kMaxRows || !(m > 0) || !std::isfinite(m) ||
        !std::isfinite(left))
        return false;
    for (int r = 0; r < rows; ++r) {
        // Written so that NaN fails too.
        if (!(heights[r] > 0) || !std::isfinite(lines[r + 1]))
            return false;
    }
    return isPaintable(painter,
                       QRectF(QPointF(left, 0), QPointF(left + symbol->width * m, lines[rows])));
}

double ZintWrapper::fitPdf417(double width, double height)
{
    const int rows = rowCount();
    const int columns = columnCount();
    const qint64 rowUnits = qint64(rows) * settings.rowHeightRatio;
    const double byWidth = width / columns;
    // Rows of no height give the area's height nothing to scale.
    if (rowUnits <= 0)
        return byWidth;
    return std::max(byWidth, height / double(rowUnits));
}

FitPair ZintWrapper::fitDataBarStacked(double width, double height)
{
    const double m = width / columnCount();
    return {m, (height - m) / 2};
}

FitPair ZintWrapper::fitDataBarMultiRow(double width, double height)
{
    const int rows = rowCount();
    const int barRows = multiRowBarRows(rows);
    const double m = width / columnCount();
    return {m, (height - (rows - barRows) * m) / barRows};
}

void ZintWrapper::paintPdf417(QPainter* painter)
{
    const double h = settings.rowHeightRatio * settings.moduleWidth;
    paintRows(painter, 0, symbol->rows, [h](int) { return h; });
}

void ZintWrapper::paintDataBarStacked(QPainter* painter)
{
    // The shift must belong to this symbol's text and width, not to whatever was painted before.
    centreBarsUnderText();
    const double bars = settings.barHeight;
    const double m = settings.moduleWidth;
    const double bottom = paintRows(painter, barsOffset, symbol->rows,
                                    [=](int r) { return isStackedBarRow(r) ? bars : m; });
    paintTextLine(painter, 0, bottom);
}

void ZintWrapper::paintDataBarMultiRow(QPainter* painter)
{
    const double bars = settings.barHeight;
    const double m = settings.moduleWidth;
    paintRows(painter, 0, symbol->rows, [=](int r) { return isMultiRowBarRow(r) ? bars : m; });
}
