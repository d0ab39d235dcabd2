// SPDX-License-Identifier: BSD-3-Clause
#include "devicetransform.h"

#include "pixelgrid.h"

#include <QPainter>
#include <cmath>

// Tests and sets painter transforms as mappings onto the device's own pixels.
bool movesByWholePixels(const QTransform& transform)
{
    constexpr double kReach = 1 << 24;
    const auto whole = [](double value) {
        return value == roundedToPixel(value) && std::fabs(value) <= kReach;
    };
    return transform.type() <= QTransform::TxTranslate && whole(transform.dx()) &&
           whole(transform.dy());
}

void setDeviceTransform(QPainter* painter, const QTransform& transform)
{
    painter->setViewTransformEnabled(false);
    painter->setWorldTransform(QTransform());
    // Read after both resets, this holds just the scale Qt adds; setting the inverse cancels it.
    // At a ratio of 2, a move by 10 device pixels is set as 5.
    const QTransform ratioScale = painter->deviceTransform();
    if (!ratioScale.isIdentity())
        painter->setWorldTransform(transform * ratioScale.inverted());
    else if (!transform.isIdentity())
        painter->setWorldTransform(transform);
}
