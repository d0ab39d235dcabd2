// SPDX-License-Identifier: BSD-3-Clause
// Apart from samples.cpp, which the tests of the shared libraries build against the public
// class alone: this reaches the wrapper.
#include "samples.h"

#include "symbologytable_p.h"
#include "zintwrapper.h"

using Symbology = VarnelBarcode::Symbology;

void setUpWrapper(ZintWrapper* wrapper, const Sample& sample)
{
    wrapper->setSymbology(rowOf(sample.symbology)->zint);
    wrapper->setData(sample.text.toUtf8());
    wrapper->setPrimaryMessage(sample.primary.toUtf8());
    // The wrapper's EAN layout is EAN-13's until told otherwise.
    if (sample.symbology == Symbology::Ean && sample.text.size() == 7)
        wrapper->setEanVariant(2);
}
