#include "zintwrapper.h"

// Placeholder until the natural size lands.
QSizeF ZintWrapper::naturalSize()
{
    return {};
}
QSizeF ZintWrapper::messageSize() const
{
    return {};
}
