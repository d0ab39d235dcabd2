// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_OUTPUT_H
#define VARNEL_OUTPUT_H

#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// Paints an area whose top-left corner is the painter's origin.
using PaintArea = std::function<void(QPainter*, const QRectF&)>;

// Paints an area of the given size into the file: vector PDF for a .pdf suffix, otherwise the
// raster format that the suffix names. Says why in one line when it cannot.
bool writeOutput(const QString& path, const QSize& size, const PaintArea& paint, QString* error);

#endif
