// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>

namespace
{

// Sizes and paints EAN symbols by variant, and ISBN with the EAN-13 layout. Add-ons take the
// linear path, where centreBarsUnderText must set barsOffset before the bars and text line that
// read it are drawn. EAN-8 and EAN-13 hand a layout of guards and text zones to the shared
// paintLinearRow. In paintEan's four variants a length mismatch paints an error message instead of
// the symbol.
void paintAddOn(ZintWrapper& wrapper, QPainter* painter, int variant)
{
    if (!eanLengthFits(variant, wrapper.data()))
        wrapper.drawMessage(painter, QString::fromLatin1(kEanLengthError));
    else
        wrapper.paintBarsWithText(painter);
}

// The three zeros place the linear row at matrix row 0, its first bar at column 0 and its top at y
// = 0; composites pass other values.
void paintFixedLength(ZintWrapper& wrapper, QPainter* painter, int variant,
                      const eanupc::Layout& layout, const eanupc::Source& source)
{
    if (!eanLengthFits(variant, wrapper.data()))
        wrapper.drawMessage(painter, QString::fromLatin1(kEanLengthError));
    else
        eanupc::paintLinearRow(painter, source, layout, {0, 0, 0});
}

} // namespace

FitPair ZintWrapper::fitEan(double width, double height)
{
    const int columns = columnCount();
    // Variants without guards reserve no side margins, while the guarded fit divides the width by
    // columns + 2 * kMargin.
    if (!hasGuardedLayout(settings.eanVariant))
        return fitLinear(width, height);
    return eanupc::fitGuardedSymbol(width, height, columns, settings, shownTextHeight());
}

// The zones' pen and fonts are given back by render, as every painter's changes are.
void ZintWrapper::paintEan(QPainter* painter)
{
    switch (settings.eanVariant) {
    case EanAddOn2:
        centreBarsUnderText();
        paintEan2(painter);
        break;
    case EanAddOn5:
        centreBarsUnderText();
        paintEan5(painter);
        break;
    case Ean8:
        paintEan8(painter);
        break;
    case Ean13:
        paintEan13(painter);
        break;
    // Other variant values draw nothing, not even a message.
    default:
        break;
    }
}

void ZintWrapper::paintEan2(QPainter* painter)
{
    paintAddOn(*this, painter, EanAddOn2);
}

void ZintWrapper::paintEan5(QPainter* painter)
{
    paintAddOn(*this, painter, EanAddOn5);
}

void ZintWrapper::paintEan8(QPainter* painter)
{
    paintFixedLength(*this, painter, Ean8, eanupc::ean8Layout(), eanUpcSource());
}

void ZintWrapper::paintEan13(QPainter* painter)
{
    paintFixedLength(*this, painter, Ean13, eanupc::ean13Layout(), eanUpcSource());
}

// ISBN: an EAN-13 of the 978 or 979 prefix, whose digits libzint checks and gives in its text.
FitPair ZintWrapper::fitIsbn(double width, double height)
{
    return eanupc::fitGuardedSymbol(width, height, columnCount(), settings, shownTextHeight());
}

void ZintWrapper::paintIsbn(QPainter* painter)
{
    eanupc::paintLinearRow(painter, eanUpcSource(), eanupc::ean13Layout(), {0, 0, 0});
}
