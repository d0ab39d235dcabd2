// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_FAMILYTABLE_H
#define VARNEL_FAMILYTABLE_H

#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QSizeF>

// What the natural size of every family is made of: the settings, and the encoded symbol's
// measures.
struct SizeInputs {
    const ZintSettings& s;
    const zint_symbol& symbol;
    int rows;
    int columns;
    // The margins beside the bars of an EAN or UPC layout, drawing units.
    eanupc::Margins margins;
    // The postal family's row heights, where they are fixed.
    const FixedRowHeights& fixedRows;
    const ZintWrapper& wrapper;
    // Whether the sizes that count a text line measure it: measuring loads the font.
    bool measuresText;

    // The text line's measures, 0 where it is not measured.
    double textWidth() const { return measuresText ? wrapper.textWidth() : 0; }
    double textHeight() const { return measuresText ? wrapper.textHeight() : 0; }
    const QFont& messageFont() const { return wrapper.messageFont(); }
    bool eanDataFits() const { return wrapper.eanDataFits(); }
};

// Everything the frame knows of one family. A null fit sizes to nothing, a null painter paints
// nothing but the background, a null size is 0 by 0, a null failure check means the painter
// paints whatever libzint encoded and a null zone test means a text line, if any, of its own.
struct FamilyRow {
    Family family;
    FitPair (ZintWrapper::*fit)(double width, double height);
    void (ZintWrapper::*paint)(QPainter* painter);
    QSizeF (*naturalSize)(const SizeInputs& inputs);
    bool hasTextLine;
    // Why the painter would paint a message instead of the symbol; empty when it would not.
    QString (*paintFailure)(const ZintSettings& settings);
    // Whether the painter draws its text only into the zones of an EAN or UPC layout, which the
    // symbol's columns bound; null for none.
    bool (*textInLayoutZones)(const ZintSettings& settings);
};

// The natural sizes of the families.
namespace familysize
{
QSizeF linear(const SizeInputs& in);
QSizeF ean(const SizeInputs& in);
QSizeF eanUpc(const SizeInputs& in);
QSizeF pdf417(const SizeInputs& in);
QSizeF matrix(const SizeInputs& in);
QSizeF dataBarStacked(const SizeInputs& in);
QSizeF multiRow(const SizeInputs& in);
QSizeF eanUpcComposite(const SizeInputs& in);
QSizeF linearComposite(const SizeInputs& in);
QSizeF stackedComposite(const SizeInputs& in);
QSizeF postal(const SizeInputs& in);
QSizeF boundRows(const SizeInputs& in);
QSizeF bearerBox(const SizeInputs& in);
QSizeF hexagons(const SizeInputs& in);
} // namespace familysize

#endif
