// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_DEVICETRANSFORM_H
#define VARNEL_DEVICETRANSFORM_H

#include <QTransform>

class QPainter;

// Whether the transform only moves and scales: rectangles stay rectangles with their edges along
// the device's axes, so that fills can go to the device as rectangles and edges onto its pixels.
inline bool movesAndScales(const QTransform& transform)
{
    return transform.type() <= QTransform::TxScale;
}

// Sets the painter's transform to transform, given from the device's pixels: world and view
// transforms alone would leave in the scale Qt itself puts on a device of a high pixel ratio.
void setDeviceTransform(QPainter* painter, const QTransform& transform);

#endif
