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

// Whether the transform turns by a quarter turn (and moves, scales or mirrors): a rectangle's
// width then runs along the device's y axis.
inline bool swapsAxes(const QTransform& transform)
{
    return transform.type() == QTransform::TxRotate && transform.m11() == 0 && transform.m22() == 0;
}

// Whether rectangles stay rectangles with their edges along the device's axes: the transform
// moves and scales, or turns by quarter turns too.
inline bool keepsAxes(const QTransform& transform)
{
    return movesAndScales(transform) || swapsAxes(transform);
}

// Whether the transform only moves, by whole device pixels, and not so far that the painter's
// coordinates of what lies within reach on the device leave an int's.
bool movesByWholePixels(const QTransform& transform);

// Sets the painter's transform to transform, given from the device's pixels: world and view
// transforms alone would leave in the scale Qt itself puts on a device of a high pixel ratio.
void setDeviceTransform(QPainter* painter, const QTransform& transform);

#endif
