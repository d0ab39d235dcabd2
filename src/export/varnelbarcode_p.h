// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_VARNELBARCODE_P_H
#define VARNEL_VARNELBARCODE_P_H

#include "varnelbarcode.h"
#include "zintwrapper.h"

// What the library's own tools reach of VarnelBarcode beyond its public calls.
struct VarnelBarcodeInternal {
    // Makes barcode the symbology of libzint's number in settings, with every other setting of
    // the record but the module width and bar height, which the barcode sizes itself. False, and
    // the barcode unchanged, when no symbology of the class has that number.
    static bool adoptSettings(VarnelBarcode* barcode, const ZintSettings& settings);
};

#endif
