// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_OUTPUT_H
#define VARNEL_OUTPUT_H

#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// The largest side of an image the tool writes, well within the 32767 pixels a side that Qt 5's
// raster engine paints.
constexpr int kMaxSide = 20000;

// Paints an area whose top-left corner is the painter's origin.
using PaintArea = std::function<void(QPainter*, const QRectF&)>;

// Whether the output name's suffix names a format the tool writes (.pdf, .svg, a raster format Qt
// writes, or no suffix for PNG) and the output is not the input; says why in one line when not.
// Opens nothing, so a refused output leaves every file as it was.
bool checkOutput(const QString& output, const QString& input, QString* error);

// Whether the file is a raster image, not a PDF or an SVG drawing.
bool isRasterOutput(const QString& path);

// Paints an area of the given size into the file: vector PDF or SVG for a .pdf or .svg suffix,
// where a unit is a point, otherwise the raster format that the suffix names, one pixel a unit,
// its resolution dpi when dpi is not 0. The file is replaced only by a complete image; on any
// failure it stays as it was and the reason is given in one line.
bool writeOutput(const QString& path, const QSize& size, int dpi, const PaintArea& paint,
                 QString* error);

#endif
