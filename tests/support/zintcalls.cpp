// SPDX-License-Identifier: BSD-3-Clause
#include "zintcalls.h"

#include <cstring>
#include <dlfcn.h>

namespace ZintCalls
{
int creates = 0;
int encodes = 0;
int deletes = 0;
bool failCreate = false;
// Negative means not forced, since 0 is a result that a test may want to force.
int forcedResult = -1;
EncodeInput lastInput{};

// Leaves lastInput as it was, so that is worth reading only after a further encode.
void reset()
{
    creates = encodes = deletes = 0;
    failCreate = false;
    forcedResult = -1;
}

// The executable defines the three calls itself, and the linker may then leave libzint out of
// its dependencies: the real calls come from the library opened by its path.
template <typename F> static F next(const char* name)
{
    // The lookup goes through this handle because a global one could find the executable's own
    // function, which would then call itself without end.
    static void* const library = dlopen(VARNEL_ZINT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}
} // namespace ZintCalls

extern "C" {
zint_symbol* ZBarcode_Create(void)
{
    static const auto real = ZintCalls::next<zint_symbol* (*)()>("ZBarcode_Create");
    // Counted even when failCreate yields null, so creates can exceed the number of symbols there
    // are to delete.
    ++ZintCalls::creates;
    return ZintCalls::failCreate ? nullptr : real();
}

int ZBarcode_Encode(zint_symbol* symbol, const unsigned char* source, int length)
{
    static const auto real =
        ZintCalls::next<int (*)(zint_symbol*, const unsigned char*, int)>("ZBarcode_Encode");
    ++ZintCalls::encodes;
    // Copied before the real call, because libzint can change the symbol's fields while it
    // encodes.
    std::memcpy(ZintCalls::lastInput.primary, symbol->primary, sizeof symbol->primary);
    ZintCalls::lastInput.option1 = symbol->option_1;
    ZintCalls::lastInput.option2 = symbol->option_2;
    ZintCalls::lastInput.option3 = symbol->option_3;
    ZintCalls::lastInput.inputMode = symbol->input_mode;
    ZintCalls::lastInput.symbology = symbol->symbology;
    ZintCalls::lastInput.eci = symbol->eci;
    ZintCalls::lastInput.outputOptions = symbol->output_options;
    ZintCalls::lastInput.warnLevel = symbol->warn_level;
    ZintCalls::lastInput.structapp = symbol->structapp;
    const int result = real(symbol, source, length);
    // The real encoder has already run, so a forced result changes the return value but not what
    // is in the symbol.
    return ZintCalls::forcedResult >= 0 ? ZintCalls::forcedResult : result;
}

void ZBarcode_Delete(zint_symbol* symbol)
{
    static const auto real = ZintCalls::next<void (*)(zint_symbol*)>("ZBarcode_Delete");
    ++ZintCalls::deletes;
    real(symbol);
}
}
