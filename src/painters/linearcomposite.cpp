// SPDX-License-Identifier: BSD-3-Clause
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>
#include <algorithm>
#include <zint.h>

namespace
{
// The rows of a composite on a linear base: the composite component, one separator row, and
// the linear row last. A matrix of a single row is the linear row alone.
struct LinearCompositeRows {
    int rows;
    double compositeRow; // height of one composite row
    double separator;    // height of the separator row, 0 when there is none

    LinearCompositeRows(const ZintSettings& s, int rowCount, double m)
        : rows(rowCount), compositeRow(s.compositeRowRatio * m),
          separator(rowCount >= 2 ? s.separatorRatio * m : 0)
    {
    }

    // Everything above the linear row.
    double aboveLinearRow() const { return std::max(rows - 2, 0) * compositeRow + separator; }

    double heightOf(int row, double barHeight) const
    {
        if (row == rows - 1)
            return barHeight;
        return row == rows - 2 ? separator : compositeRow;
    }
};
} // namespace

FitPair ZintWrapper::fitLinearComposite(double width, double height)
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (!settings.showText) {
        const double m = width / columns;
        return {m, height - LinearCompositeRows(settings, rows, m).aboveLinearRow()};
    }
    const double textW = textWidth();
    const double textH = textHeight();
    const double m = std::max(width, textW) / columns;
    const double above = LinearCompositeRows(settings, rows, m).aboveLinearRow();
    const double needed = textH + above + settings.textGap + m;
    const double barH = height >= needed ? height - textH - above - settings.textGap : m;
    return {m, barH};
}

FitPair ZintWrapper::fitStackedComposite(double width, double height)
{
    Q_UNUSED(height)
    const int rows = rowCount();
    const double m = width / columnCount();
    return {m, m * rows};
}

void ZintWrapper::paintLinearComposite(QPainter* painter)
{
    const LinearCompositeRows layout(settings, symbol->rows, settings.moduleWidth);
    const double bars = settings.barHeight;
    const double bottom = paintRows(painter, 0, symbol->rows,
                                    [&layout, bars](int r) { return layout.heightOf(r, bars); });
    centreBarsUnderText();
    paintTextLine(painter, 0, bottom);
}

void ZintWrapper::paintStackedComposite(QPainter* painter)
{
    const double m = settings.moduleWidth;
    const zint_symbol& encoded = *symbol;
    paintRows(painter, 0, symbol->rows,
              [&encoded, m](int r) { return effectiveRowHeight(encoded, r) * m; });
}
