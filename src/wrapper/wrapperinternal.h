// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_WRAPPERINTERNAL_H
#define VARNEL_WRAPPERINTERNAL_H

#include "eanrules.h"
#include "runmerger.h"
#include "symbologytable_p.h"
#include "zintwrapper.h"

#include <QtGlobal>
#include <algorithm>
#include <zint.h>

// libzint's matrix: rows of kRowBytes bytes, eight modules a byte, the first in the lowest bit.
inline constexpr int kRowBytes = sizeof(zint_symbol::encoded_data[0]);
inline constexpr int kMaxRows = sizeof(zint_symbol::encoded_data) / kRowBytes;

// The bits of libzint's input mode that hold the mode itself; the others are its flags.
inline constexpr int kInputModeMask = 0x07;

// Results 0 and 1 are success. 3 (an ECI was inserted) and 4 (e.g. a Shift JIS conversion) mark
// data that libzint still encoded completely into a scannable symbol, so they count as success
// too; 2 means a caller's option was overridden and stays a failure, as does everything from 5 on.
inline bool isEncodeSuccess(int result)
{
    return result < ZINT_WARN_INVALID_OPTION || result == ZINT_WARN_USES_ECI ||
           result == ZINT_WARN_NONCOMPLIANT;
}

// Height of row r in modules as the encoded symbol means it: libzint 2.11 gives 0 for rows that
// share the rest of the symbol's height equally.
double effectiveRowHeight(const zint_symbol& symbol, int row);

// Height of rows that are ratio modules high each, the product taken in whole numbers; ratios are
// the caller's, so it is taken in 64 bits, where no row count times an int can overflow.
inline double ratioRowsHeight(qint64 rows, int ratio, double module)
{
    return double(rows * ratio) * module;
}

// Reads the row 64 modules at a time and jumps from dark module to dark module: testing every
// module one by one mispredicts a branch at nearly each of them, which made the scan cost as much
// as a good part of Qt's own fills.
template <typename Dark> void ZintWrapper::forEachDarkModule(int row, Dark&& dark) const
{
    if (!symbol || row < 0 || row >= symbol->rows || row >= kMaxRows)
        return;
    const unsigned char* bytes = symbol->encoded_data[row];
    const int width = std::min(symbol->width, kRowBytes * 8);
    for (int first = 0; first < width; first += 64) {
        for (quint64 set = moduleWord(bytes, kRowBytes, width, first); set != 0; set &= set - 1)
            dark(first + qCountTrailingZeroBits(set));
    }
}

template <typename Run> void ZintWrapper::forEachDarkRun(int row, Run&& run) const
{
    if (!symbol || row < 0 || row >= symbol->rows || row >= kMaxRows)
        return;
    forEachRowRun(symbol->encoded_data[row], kRowBytes, std::min(symbol->width, kRowBytes * 8),
                  run);
}

#endif
