// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"
#include "textresolution.h"

#include <QFontMetricsF>
#include <QtGlobal>
#include <limits>

namespace
{

QSizeF textBox(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics = textMetrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

double barsWidth(const SizeInputs& l)
{
    return l.columns * l.s.moduleWidth;
}

// Bars and a text line centred under each other: the wider of the two sets the width.
double barsOrTextWidth(const SizeInputs& l)
{
    return l.s.showText ? qMax(barsWidth(l), l.textWidth()) : barsWidth(l);
}

double textLineHeight(const SizeInputs& l)
{
    return l.s.showText ? l.s.textGap + l.textHeight() : 0;
}

// EAN and UPC layouts: their margin on each side of the bars, and below them either the text
// line or, without text, the guard bars' extension.
double marginedWidth(const SizeInputs& l)
{
    return l.columns * l.s.moduleWidth + l.margins.left + l.margins.right;
}

double textOrGuardHeight(const SizeInputs& l)
{
    return l.s.showText ? textLineHeight(l) : l.s.guardExtension;
}

} // namespace

namespace familysize
{

QSizeF linear(const SizeInputs& l)
{
    return {barsOrTextWidth(l), l.s.barHeight + textLineHeight(l)};
}

QSizeF eanUpc(const SizeInputs& l)
{
    return {marginedWidth(l), l.s.barHeight + textOrGuardHeight(l)};
}

// Rows of bars at every fourth row, separator rows one module high between them.
QSizeF multiRow(const SizeInputs& l)
{
    double height = 0;
    for (int r = 0; r < l.rows; ++r)
        height += r % 4 == 0 ? l.s.barHeight : l.s.moduleWidth;
    return {barsWidth(l), height};
}

// Composite rows above the separator rows and the EAN or UPC bars, as the painter stacks them.
QSizeF eanUpcComposite(const SizeInputs& l)
{
    const eanupc::CompositeStack stack = eanupc::compositeStack(l.rows);
    const double composite =
        ratioRowsHeight(stack.composite, l.s.compositeRowRatio, l.s.moduleWidth);
    const double separators =
        ratioRowsHeight(stack.separators, l.s.separatorRatio, l.s.moduleWidth);
    return {marginedWidth(l), l.s.barHeight + composite + separators + textOrGuardHeight(l)};
}

// Composite rows above one separator row and the linear bars.
QSizeF linearComposite(const SizeInputs& l)
{
    const double composite =
        ratioRowsHeight(qMax(0, l.rows - 2), l.s.compositeRowRatio, l.s.moduleWidth);
    const double separator = l.s.separatorRatio * l.s.moduleWidth;
    return {barsOrTextWidth(l), l.s.barHeight + composite + separator + textLineHeight(l)};
}

// EAN-8 and EAN-13 take data of one length only; the painters show their message instead of a
// symbol of any other length, and the add-ons and other variants are sized as a linear row.
QSizeF ean(const SizeInputs& l)
{
    const int variant = l.s.eanVariant;
    if (!hasGuardedLayout(variant))
        return linear(l);
    if (!l.eanDataFits())
        return textBox(l.messageFont(), QString::fromLatin1(kEanLengthError));
    return eanUpc(l);
}

QSizeF pdf417(const SizeInputs& l)
{
    return {barsWidth(l), l.rows * l.s.moduleWidth * l.s.rowHeightRatio};
}

QSizeF matrix(const SizeInputs& l)
{
    return {barsWidth(l), l.rows * l.s.moduleWidth};
}

// Two rows of bars around a separator row one module high; the text line below is not counted.
QSizeF dataBarStacked(const SizeInputs& l)
{
    return {barsWidth(l), 2 * l.s.barHeight + l.s.moduleWidth};
}

// Rows as high as libzint's row heights say, as the stacked composite painter lays them out.
QSizeF stackedComposite(const SizeInputs& l)
{
    double modules = 0;
    for (int r = 0; r < l.rows; ++r)
        modules += effectiveRowHeight(l.symbol, r);
    return {barsWidth(l), modules * l.s.moduleWidth};
}

} // namespace familysize

ZintWrapper::SizingScope::SizingScope(ZintWrapper& sized)
    : wrapper(sized), nested(sized.sizeParts.active)
{
    if (nested)
        return;
    wrapper.sizeParts = {};
    wrapper.sizeParts.active = true;
}

ZintWrapper::SizingScope::~SizingScope()
{
    if (!nested)
        wrapper.sizeParts = {};
}

bool ZintWrapper::eanDataFits() const
{
    KeptSizeParts& kept = sizeParts;
    if (kept.taken && kept.eanLengthFits >= 0)
        return kept.eanLengthFits != 0;
    const bool fits = eanLengthFits(settings.eanVariant, settings.data);
    if (kept.taken)
        kept.eanLengthFits = fits;
    return fits;
}

QSizeF ZintWrapper::naturalSize()
{
    const KeptSizeParts& kept = sizeParts;
    if (kept.taken && symbol)
        return kept.family->naturalSize({settings, *symbol, kept.rows, kept.columns,
                                         eanUpcMargins(), fixedRows, *this, kept.measuresText});
    if (!encode())
        return messageSize();
    const FamilyRow& family = encodedFamily();
    if (!family.naturalSize)
        return {0, 0};
    // Both counts encode again, which replaces the symbol: it is read only after them.
    const int rows = rowCount();
    const int columns = columnCount();
    if (!symbol)
        return messageSize();
    // Measuring the text shapes it, which costs more than all the rest, and loads the font: only a
    // shown text line is measured, and only by the sizes that count it.
    const bool measuresText = family.hasTextLine && settings.showText;
    if (sizeParts.active) {
        const eanupc::Layout* layout = guardedLayout();
        const ZoneExtents* zones =
            layout && marginRule.widenForText ? &zoneExtents(*layout) : nullptr;
        const double unmeasured = std::numeric_limits<double>::quiet_NaN();
        sizeParts = {true,         true,   &family, rows,       columns,
                     measuresText, layout, zones,   unmeasured, unmeasured};
    }
    return family.naturalSize(
        {settings, *symbol, rows, columns, eanUpcMargins(), fixedRows, *this, measuresText});
}

QSizeF ZintWrapper::messageSize() const
{
    // Without a symbol (before the first encode, or when libzint had no memory for one) the
    // message is the one errorText gives.
    if (!hasError())
        return {0, 0};
    return textBox(messageFont(), errorText());
}
