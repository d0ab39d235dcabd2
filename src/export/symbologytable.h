// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_SYMBOLOGYTABLE_H
#define VARNEL_SYMBOLOGYTABLE_H

#include "varnelbarcode.h"

// Clear margin in modules that a symbology's standard asks for around the symbol.
struct QuietZone {
    int left;
    int right;
    int top;
    int bottom;
};

struct SymbologyRow {
    VarnelBarcode::Symbology symbology;
    int zint;
    const char* name;
    QuietZone zone;
};

// The rows of the symbology table, in the order VarnelBarcode::symbologies() gives them.
struct SymbologyRows {
    const SymbologyRow* first;
    const SymbologyRow* last;
    const SymbologyRow* begin() const { return first; }
    const SymbologyRow* end() const { return last; }
    int size() const { return int(last - first); }
};

// The one place that ties each symbology to libzint's number, its name and its quiet zone.
SymbologyRows symbologyRows();
// The row of a symbology, or of libzint's number; null where the table has none.
const SymbologyRow* rowOf(VarnelBarcode::Symbology symbology);
const SymbologyRow* rowOfZint(int zint);

#endif
