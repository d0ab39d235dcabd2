// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>
#include <algorithm>
#include <zint.h>

// Stacked symbols between boundary bars (Code 16K, Code 49, Codablock-F) and ITF-14 in its
// bearer bars. libzint gives the bars' width in modules as the symbol's border width.

namespace
{
// The quiet zone of ITF-14 lies inside its bearer bars, on either side of the bars.
constexpr int kItf14Zone = 10;

// None when the caller leaves the bars out.
double bindModules(const zint_symbol& symbol, const ZintSettings& settings)
{
    return settings.boundaryBars ? std::max(symbol.border_width, 0) : 0;
}

double encodedRowsModules(const zint_symbol& symbol)
{
    double modules = 0;
    for (int r = 0; r < symbol.rows; ++r)
        modules += effectiveRowHeight(symbol, r);
    return modules;
}

// Codablock-F separates its rows between the start and stop characters only, Code 16K and
// Code 49 across the whole row.
struct SeparatorColumns {
    int first;
    int end;
};

SeparatorColumns separatorColumns(const zint_symbol& symbol)
{
    const bool codablock =
        symbol.symbology == BARCODE_CODABLOCKF || symbol.symbology == BARCODE_HIBC_BLOCKF;
    constexpr int kStartColumns = 11;
    constexpr int kStopColumns = 13;
    return codablock ? SeparatorColumns{kStartColumns, symbol.width - kStopColumns}
                     : SeparatorColumns{0, symbol.width};
}

double bearerBoxColumns(const SizeInputs& l)
{
    return l.columns + 2.0 * (kItf14Zone + bindModules(l.symbol, l.s));
}
} // namespace

namespace familysize
{
// The rows at libzint's heights, a boundary bar above and below.
QSizeF boundRows(const SizeInputs& l)
{
    const double m = l.s.moduleWidth;
    return {l.columns * m, (encodedRowsModules(l.symbol) + 2 * bindModules(l.symbol, l.s)) * m};
}

// The bars, their quiet zones and the bearer bars around them, the text line below.
QSizeF bearerBox(const SizeInputs& l)
{
    const double m = l.s.moduleWidth;
    const double box = bearerBoxColumns(l) * m;
    const double width = l.s.showText ? std::max(box, l.textWidth()) : box;
    const double text = l.s.showText ? l.s.textGap + l.textHeight() : 0;
    return {width, l.s.barHeight + 2 * bindModules(l.symbol, l.s) * m + text};
}
} // namespace familysize

FitPair ZintWrapper::fitBoundRows(double width, double height)
{
    Q_UNUSED(height)
    const double m = width / columnCount();
    return {m, m};
}

void ZintWrapper::paintBoundRows(QPainter* painter)
{
    const double m = settings.moduleWidth;
    const zint_symbol& encoded = *symbol;
    const double bind = bindModules(encoded, settings) * m;
    const double width = encoded.width * m;
    painter->translate(0, bind);
    const double rows = paintRows(painter, 0, encoded.rows, [&encoded, m](int r) {
        return effectiveRowHeight(encoded, r) * m;
    });
    painter->translate(0, -bind);
    if (bind > 0) {
        fillGuarded(painter, QRectF(0, 0, width, bind), foregroundBrush);
        fillGuarded(painter, QRectF(0, bind + rows, width, bind), foregroundBrush);
    }
    // A separator a module high on each edge between two rows, half in each.
    const SeparatorColumns columns = separatorColumns(encoded);
    double edge = bind;
    for (int r = 0; r + 1 < encoded.rows; ++r) {
        edge += effectiveRowHeight(encoded, r) * m;
        fillGuarded(painter,
                    QRectF(columns.first * m, edge - m / 2, (columns.end - columns.first) * m, m),
                    foregroundBrush);
    }
}

FitPair ZintWrapper::fitBearerBox(double width, double height)
{
    const int columns = columnCount();
    const double boxColumns = columns + 2.0 * (kItf14Zone + bindModules(*symbol, settings));
    const double textW = settings.showText ? textWidth() : 0;
    const double text = settings.showText ? textHeight() + settings.textGap : 0;
    const double m = std::max(width, textW) / boxColumns;
    const double bars = height - text - 2 * bindModules(*symbol, settings) * m;
    return {m, std::max(bars, m)};
}

void ZintWrapper::paintBearerBox(QPainter* painter)
{
    const double m = settings.moduleWidth;
    const double bearer = bindModules(*symbol, settings) * m;
    const double box = (symbol->width + 2.0 * kItf14Zone) * m + 2 * bearer;
    // Under a text line wider than the box the box is centred.
    const double textW = settings.showText ? textWidth() : 0;
    const double left = std::max(0.0, (textW - box) / 2);
    const double bars = settings.barHeight;
    const double inside = bearer + kItf14Zone * m;
    barsOffset = left + inside;
    if (bearer > 0) {
        fillGuarded(painter, QRectF(left, 0, box, bearer), foregroundBrush);
        fillGuarded(painter, QRectF(left, bearer, bearer, bars), foregroundBrush);
    }
    painter->translate(0, bearer);
    paintRows(painter, barsOffset, 1, [bars](int) { return bars; });
    painter->translate(0, -bearer);
    if (bearer > 0) {
        fillGuarded(painter, QRectF(left + box - bearer, bearer, bearer, bars), foregroundBrush);
        fillGuarded(painter, QRectF(left, bearer + bars, box, bearer), foregroundBrush);
    }
    // The text line lies centred under the box, which paintTextLine takes for bars at x.
    barsOffset = 0;
    paintTextLine(painter, left + inside, bars + 2 * bearer);
}
