// SPDX-License-Identifier: BSD-3-Clause
#include "zintcounter.h"

#include <dlfcn.h>
#include <zint.h>

namespace
{
int calls = 0;
}

int encodeCalls()
{
    return calls;
}

// Stands in front of libzint's own ZBarcode_Encode, so that the smoke run can compare the encodes a
// painting makes with the floor's count.
extern "C" int ZBarcode_Encode(struct zint_symbol* symbol, const unsigned char* source, int length)
{
    using Encode = int (*)(struct zint_symbol*, const unsigned char*, int);
    static const auto real = reinterpret_cast<Encode>(dlsym(RTLD_NEXT, "ZBarcode_Encode"));
    ++calls;
    return real(symbol, source, length);
}
