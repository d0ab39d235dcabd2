// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <zint.h>

namespace
{

// Composite rows, separator rows, and the linear row when there is a layout for it.
void paintComposite(QPainter* painter, const eanupc::Source& source, const eanupc::Layout* layout)
{
    const ZintSettings& s = source.settings;
    const eanupc::CompositeStack stack = eanupc::compositeStack(source.rows);
    if (stack.linear < 0)
        return;
    const double compositeHeight = s.compositeRowRatio * s.moduleWidth;
    const double separatorHeight = s.separatorRatio * s.moduleWidth;
    double y = 0;
    for (int r = 0; r < stack.composite; ++r, y += compositeHeight)
        eanupc::paintModuleRow(painter, source, r, y, compositeHeight);
    for (int r = stack.composite; r < stack.linear; ++r, y += separatorHeight)
        eanupc::paintModuleRow(painter, source, r, y, separatorHeight);
    const int firstBar = eanupc::firstDarkColumn(source, stack.linear);
    if (layout)
        eanupc::paintLinearRow(painter, source, *layout, {stack.linear, firstBar, y});
}

} // namespace

FitPair ZintWrapper::fitEanUpcComposite(double width, double height)
{
    const eanupc::CompositeStack stack = eanupc::compositeStack(rowCount());
    const double m = eanupc::moduleWidthFor(width, columnCount());
    // The ratios are a caller's numbers: their products with the row counts must not overflow.
    const double composite = ratioRowsHeight(stack.composite, settings.compositeRowRatio, m);
    const double separators = ratioRowsHeight(stack.separators, settings.separatorRatio, m);
    if (settings.showText)
        return {m, height - settings.textGap - textHeight() - composite - separators};
    return {m, height - composite - separators - settings.guardExtension};
}

void ZintWrapper::paintEanComposite(QPainter* painter)
{
    const eanupc::Layout* layout =
        eanupc::eanLayoutFor(settings.eanVariant, settings.primaryMessage);
    if (!layout) {
        drawMessage(painter, QString::fromLatin1(kLinearLengthError));
        return;
    }
    paintComposite(painter, eanUpcSource(), layout);
}

void ZintWrapper::paintUpcComposite(QPainter* painter)
{
    // The layout follows the symbol that was encoded, which a held symbol keeps through later
    // changes of the symbology setting.
    const eanupc::Layout* layout = nullptr;
    if (encodedSymbology() == BARCODE_UPCA_CC)
        layout = &eanupc::upcALayout();
    else if (encodedSymbology() == BARCODE_UPCE_CC)
        layout = &eanupc::upcELayout();
    paintComposite(painter, eanUpcSource(), layout);
}
