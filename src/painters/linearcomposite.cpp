#include "zintwrapper.h"

// Placeholder until the linear and DataBar composites land.
FitPair ZintWrapper::fitLinearComposite(double, double)
{
    return {};
}
FitPair ZintWrapper::fitStackedComposite(double, double)
{
    return {};
}
void ZintWrapper::paintLinearComposite(QPainter*) {}
void ZintWrapper::paintStackedComposite(QPainter*) {}
