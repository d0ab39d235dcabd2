// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_MEASURES_P_H
#define VARNEL_MEASURES_P_H

// The measures the library and its tools share, each in one place.

// Millimetres in an inch.
constexpr double kMillimetresPerInch = 25.4;

// Drawing units of a millimetre painting: the text font's pixels are 1/96 inch, as on a screen
// at Qt's default resolution.
constexpr double kUnitsPerInch = 96;

// A barcode's bars are this many modules high until its caller sets a height, unless its
// symbology's standard gives one.
constexpr double kDefaultBarHeight = 50;

#endif
