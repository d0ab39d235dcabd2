#include "zintwrapper.h"

// Placeholder until the EAN family lands.
FitPair ZintWrapper::fitEan(double, double)
{
    return {};
}
void ZintWrapper::paintEan(QPainter*) {}
void ZintWrapper::paintEan2(QPainter*) {}
void ZintWrapper::paintEan5(QPainter*) {}
void ZintWrapper::paintEan8(QPainter*) {}
void ZintWrapper::paintEan13(QPainter*) {}
