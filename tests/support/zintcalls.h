// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_ZINTCALLS_H
#define VARNEL_TEST_ZINTCALLS_H

#include <zint.h>

// A link-time seam in front of libzint's ZBarcode_Create, ZBarcode_Encode and ZBarcode_Delete: an
// executable that uses anything declared here calls these instead of libzint's own, which they
// call in turn. They count every call, whoever makes it, and can be told to fail.
namespace ZintCalls
{
extern int creates;
extern int encodes;
extern int deletes;

// When set, ZBarcode_Create returns null without asking libzint.
extern bool failCreate;
// When not negative, ZBarcode_Encode returns this instead of libzint's result.
extern int forcedResult;

// What the last ZBarcode_Encode found in the symbol besides the data.
struct EncodeInput {
    char primary[sizeof(zint_symbol::primary)];
    int option1;
    int option2;
    int option3;
    int inputMode;
    int symbology;
    int eci;
    int outputOptions;
    int warnLevel;
    zint_structapp structapp;
};
extern EncodeInput lastInput;

// Counts back to 0, nothing forced.
void reset();
} // namespace ZintCalls

#endif
