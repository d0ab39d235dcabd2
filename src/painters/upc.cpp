#include "zintwrapper.h"

// Placeholder until the UPC family lands.
FitPair ZintWrapper::fitUpc(double, double)
{
    return {};
}
void ZintWrapper::paintUpcA(QPainter*) {}
void ZintWrapper::paintUpcE(QPainter*) {}
