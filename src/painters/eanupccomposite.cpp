#include "zintwrapper.h"

// Placeholder until the EAN and UPC composites land.
FitPair ZintWrapper::fitEanUpcComposite(double, double)
{
    return {};
}
void ZintWrapper::paintEanComposite(QPainter*) {}
void ZintWrapper::paintUpcComposite(QPainter*) {}
