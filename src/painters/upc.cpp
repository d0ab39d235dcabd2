// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "zintwrapper.h"

// Fits and paints UPC symbols through eanupc's shared helpers; the two painters differ only in the
// layout they pass.
FitPair ZintWrapper::fitUpc(double width, double height)
{
    return eanupc::fitGuardedSymbol(width, height, columnCount(), settings, shownTextHeight());
}

void ZintWrapper::paintUpcA(QPainter* painter)
{
    eanupc::paintLinearRow(painter, eanUpcSource(), eanupc::upcALayout(), {0, 0, 0});
}

// A change to eanupc::paintLinearRow made for this symbol reaches paintUpcA too.
void ZintWrapper::paintUpcE(QPainter* painter)
{
    eanupc::paintLinearRow(painter, eanUpcSource(), eanupc::upcELayout(), {0, 0, 0});
}
