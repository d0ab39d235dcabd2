// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_SYMBOLOGYTABLE_P_H
#define VARNEL_SYMBOLOGYTABLE_P_H

#include "varnelbarcode.h"
#include "zintwrapper.h"

// The families of libzint symbologies; the family table (familytable.h) has a row for each.
enum class Family {
    None,
    Linear,
    Ean,
    UpcA,
    UpcE,
    Pdf417,
    Matrix,
    DataBarStacked,
    DataBarMultiRow,
    EanComposite,
    LinearComposite,
    UpcComposite,
    StackedComposite,
    // Bars of two, three or four heights, rows at libzint's standard heights.
    Postal,
    // Rows at libzint's heights with separators between them, between boundary bars.
    BoundRows,
    // One row of bars in a box of bearer bars, the quiet zones inside it.
    BearerBox,
    // MaxiCode: hexagons in offset rows around a bullseye.
    Hexagons,
    // DotCode: a round dot on each dark module of the grid.
    Dots,
    // Ultracode: modules of several colours.
    ColourMatrix,
    // ISBN in EAN-13's layout.
    Isbn,
};

// Clear margin in modules that a symbology's standard asks for around the symbol. Where libzint
// measures a part of a module, the zone is the next whole module, so that modules stay on the
// pixel grid.
struct QuietZone {
    int left;
    int right;
    int top;
    int bottom;
};

// The settings that reach libzint's option_1, option_2 and option_3; null for none, which leaves
// the option as libzint creates it.
struct ZintOptions {
    qint32 ZintSettings::*option1 = nullptr;
    qint32 ZintSettings::*option2 = nullptr;
    qint32 ZintSettings::*option3 = nullptr;
    // Whether 0 leaves the option as libzint creates it rather than giving it 0: libzint's own
    // defaults of the later symbologies' options are not always 0.
    bool zeroKeepsDefault = false;
};

// Whether the encoder reads a symbology's data as GS1 element strings: never, when asked (the GS1
// data mode), or always.
enum class Gs1Data { None, OnRequest, Always };

// A postal standard's bar heights in millimetres. A 4-state code has a full bar, an ascender and a
// descender (from the top and from the bottom to the far edge of the tracker) and a tracker; a
// code of tall and short bars has a full bar and a descender, its short bar, alone; Pharmacode
// Two-Track a full bar, an ascender and a descender, one track each. All 0 where the standard
// gives no heights.
struct PostalHeights {
    double full = 0;
    double ascender = 0;
    double tracker = 0;
    double descender = 0;
};

struct SymbologyRow {
    VarnelBarcode::Symbology symbology;
    // The value's name in the enum.
    const char* key;
    int zint;
    const char* name;
    Family family;
    QuietZone zone;
    ZintOptions options;
    // The bar height of the standard in modules, which a barcode takes until its caller sets
    // one; 0 for the default of 50 modules.
    double standardHeight;
    Gs1Data gs1 = Gs1Data::None;
    // A postal code's bars painted in millimetres, whatever the module width.
    PostalHeights postal = {};
};

// The rows of the symbology table, in the order VarnelBarcode::symbologies() gives them.
struct SymbologyRows {
    const SymbologyRow* first;
    const SymbologyRow* last;
    const SymbologyRow* begin() const { return first; }
    const SymbologyRow* end() const { return last; }
    int size() const { return int(last - first); }
};

// The one place that ties each symbology to libzint's number, its name, its family, its quiet
// zone, its options, its standard height and its GS1 data.
SymbologyRows symbologyRows();
// The row of a symbology, or of libzint's number; null where the table has none.
const SymbologyRow* rowOf(VarnelBarcode::Symbology symbology);
const SymbologyRow* rowOfZint(int zint);
// The family that paints libzint's number: None for a number the table does not have.
Family familyOf(int zint);
// A family's name for a user: "linear", "matrix" and so on.
const char* familyName(Family family);
// The heights in millimetres of the rows libzint encodes a postal symbol of rows rows in: the
// ascender's part above the tracker, the tracker and the descender's part below it, or, in two
// rows, the part of the full bars above the rest and the rest. None where the heights are not
// given or the rows are not so many.
FixedRowHeights postalRowHeights(const PostalHeights& heights, int rows);

#endif
