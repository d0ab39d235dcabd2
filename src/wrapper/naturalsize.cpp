// SPDX-License-Identifier: BSD-3-Clause
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QtGlobal>

namespace
{

// What the size of every family is made of: the settings, and the encoded symbol's measures.
struct Layout {
    const ZintSettings& s;
    int rows;
    int columns;
    double textWidth;
    double textHeight;
};

QSizeF textBox(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

double barsWidth(const Layout& l)
{
    return l.columns * l.s.moduleWidth;
}

// Bars and a text line centred under each other: the wider of the two sets the width.
double barsOrTextWidth(const Layout& l)
{
    return l.s.showText ? qMax(barsWidth(l), l.textWidth) : barsWidth(l);
}

double textLineHeight(const Layout& l)
{
    return l.s.showText ? l.s.textGap + l.textHeight : 0;
}

// EAN and UPC layouts: ten modules of margin on each side of the bars, and below them either the
// text line or, without text, the guard bars' extension.
double marginedWidth(const Layout& l)
{
    return (l.columns + 20) * l.s.moduleWidth;
}

double textOrGuardHeight(const Layout& l)
{
    return l.s.showText ? textLineHeight(l) : l.s.guardExtension;
}

QSizeF linearSize(const Layout& l)
{
    return {barsOrTextWidth(l), l.s.barHeight + textLineHeight(l)};
}

QSizeF eanUpcSize(const Layout& l)
{
    return {marginedWidth(l), l.s.barHeight + textOrGuardHeight(l)};
}

// Rows of bars at every fourth row, separator rows one module high between them.
QSizeF multiRowSize(const Layout& l)
{
    double height = 0;
    for (int r = 0; r < l.rows; ++r)
        height += r % 4 == 0 ? l.s.barHeight : l.s.moduleWidth;
    return {barsWidth(l), height};
}

// Composite rows above three separator rows and the EAN or UPC bars.
QSizeF eanUpcCompositeSize(const Layout& l)
{
    const double composite =
        ratioRowsHeight(qMax(0, l.rows - 4), l.s.compositeRowRatio, l.s.moduleWidth);
    const double separators = ratioRowsHeight(3, l.s.separatorRatio, l.s.moduleWidth);
    return {marginedWidth(l), l.s.barHeight + composite + separators + textOrGuardHeight(l)};
}

// Composite rows above one separator row and the linear bars.
QSizeF linearCompositeSize(const Layout& l)
{
    const double composite =
        ratioRowsHeight(qMax(0, l.rows - 2), l.s.compositeRowRatio, l.s.moduleWidth);
    const double separator = l.s.separatorRatio * l.s.moduleWidth;
    return {barsOrTextWidth(l), l.s.barHeight + composite + separator + textLineHeight(l)};
}

// EAN-8 and EAN-13 take data of one length only; the painters show their message instead of a
// symbol of any other length, and the add-ons and other variants are sized as a linear row.
QSizeF eanSize(const Layout& l, const ZintSettings& settings, const QFont& messageFont)
{
    const int variant = settings.eanVariant;
    if (variant != 2 && variant != 3)
        return linearSize(l);
    if (!eanLengthFits(variant, settings.data))
        return textBox(messageFont, QString::fromLatin1(kEanLengthError));
    return eanUpcSize(l);
}

} // namespace

QSizeF ZintWrapper::naturalSize()
{
    if (!encode())
        return messageSize();
    const Layout l{settings, rowCount(), columnCount(), textWidth(), textHeight()};
    switch (familyOf(encodedSymbology())) {
    case Family::Linear:
        return linearSize(l);
    case Family::Ean:
        return eanSize(l, settings, messageFont);
    case Family::UpcA:
    case Family::UpcE:
        return eanUpcSize(l);
    case Family::Pdf417:
        return {barsWidth(l), l.rows * l.s.moduleWidth * settings.rowHeightRatio};
    case Family::Matrix:
        return {barsWidth(l), l.rows * l.s.moduleWidth};
    case Family::DataBarStacked:
        return {barsWidth(l), 2 * l.s.barHeight + l.s.moduleWidth};
    case Family::DataBarMultiRow:
        return multiRowSize(l);
    case Family::EanComposite:
    case Family::UpcComposite:
        return eanUpcCompositeSize(l);
    case Family::LinearComposite:
        return linearCompositeSize(l);
    case Family::StackedComposite:
        return {barsWidth(l), stackedCompositeHeight()};
    case Family::None:
        break;
    }
    return {0, 0};
}

double ZintWrapper::stackedCompositeHeight() const
{
    double modules = 0;
    for (int r = 0; r < symbol->rows; ++r)
        modules += effectiveRowHeight(r);
    return modules * settings.moduleWidth;
}

QSizeF ZintWrapper::messageSize() const
{
    // Without a symbol (before the first encode, or when libzint had no memory for one) the
    // message is the one errorText gives.
    if (!hasError())
        return {0, 0};
    return textBox(messageFont, errorText());
}
