// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <zint.h>

namespace
{
// A row of the postal family: its fixed height where one is given for every row, else libzint's
// height at the module width.
double postalRow(const zint_symbol& symbol, const FixedRowHeights& fixed, double m, int row)
{
    if (fixed.rows == symbol.rows && row >= 0 && row < fixed.rows)
        return fixed.heights[row];
    return effectiveRowHeight(symbol, row) * m;
}
} // namespace

void ZintWrapper::setFixedRowHeights(const FixedRowHeights& heights)
{
    fixedRows = heights;
}

double ZintWrapper::postalRowHeight(int row) const
{
    return symbol ? postalRow(*symbol, fixedRows, settings.moduleWidth, row) : 0;
}

void ZintWrapper::paintPostal(QPainter* painter)
{
    paintRows(painter, 0, symbol->rows, [this](int r) { return postalRowHeight(r); });
}

namespace familysize
{
QSizeF postal(const SizeInputs& l)
{
    double height = 0;
    for (int r = 0; r < l.rows; ++r)
        height += postalRow(l.symbol, l.fixedRows, l.s.moduleWidth, r);
    return {l.columns * l.s.moduleWidth, height};
}
} // namespace familysize
