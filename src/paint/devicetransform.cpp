// SPDX-License-Identifier: BSD-3-Clause
#include "devicetransform.h"

#include <QPainter>

void setDeviceTransform(QPainter* painter, const QTransform& transform)
{
    painter->setViewTransformEnabled(false);
    painter->setWorldTransform(QTransform());
    const QTransform ratioScale = painter->deviceTransform();
    if (!ratioScale.isIdentity())
        painter->setWorldTransform(transform * ratioScale.inverted());
    else if (!transform.isIdentity())
        painter->setWorldTransform(transform);
}
