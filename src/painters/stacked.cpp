#include "zintwrapper.h"

// Placeholder until the stacked family lands.
double ZintWrapper::fitPdf417(double, double)
{
    return 0;
}
FitPair ZintWrapper::fitDataBarStacked(double, double)
{
    return {};
}
FitPair ZintWrapper::fitDataBarMultiRow(double, double)
{
    return {};
}
void ZintWrapper::paintPdf417(QPainter*) {}
void ZintWrapper::paintDataBarStacked(QPainter*) {}
void ZintWrapper::paintDataBarMultiRow(QPainter*) {}
