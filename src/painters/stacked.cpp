// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>
#include <algorithm>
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

double ZintWrapper::paintRows(QPainter* painter, double left,
                              const std::function<double(int)>& rowHeight)
{
    const double m = settings.moduleWidth;
    double y = 0;
    for (int r = 0; r < symbol->rows; ++r) {
        const double h = rowHeight(r);
        forEachDarkModule(r, [&](int c) {
            fillGuarded(painter, QRectF(left + c * m, y, m, h), foregroundBrush);
        });
        y += h;
    }
    return y;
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
    paintRows(painter, 0, [h](int) { return h; });
}

void ZintWrapper::paintDataBarStacked(QPainter* painter)
{
    // The shift must belong to this symbol's text and width, not to whatever was painted before.
    centreBarsUnderText();
    const double bars = settings.barHeight;
    const double m = settings.moduleWidth;
    const double bottom =
        paintRows(painter, barsOffset, [=](int r) { return isStackedBarRow(r) ? bars : m; });
    paintTextLine(painter, 0, bottom);
}

void ZintWrapper::paintDataBarMultiRow(QPainter* painter)
{
    const double bars = settings.barHeight;
    const double m = settings.moduleWidth;
    paintRows(painter, 0, [=](int r) { return isMultiRowBarRow(r) ? bars : m; });
}
