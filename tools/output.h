// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_OUTPUT_H
#define VARNEL_OUTPUT_H

#include <QImage>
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
// writes, or no suffix for PNG) and the output is not the input, nor what standard input reads
// when the card comes from there; says why in one line when not. Opens nothing, so a refused
// output leaves every file as it was.
bool checkOutput(const QString& output, const QString& input, QString* error);

// Whether the file is a raster image, not a PDF or an SVG drawing.
bool isRasterOutput(const QString& path);

// Whether a raster file of this size can be written in the output's format exactly as painted:
// an icon holds at most 256 pixels a side, and Qt would scale a larger image down.
bool checkImageSize(const QString& path, const QSize& size, QString* error);

// A white or transparent image to paint a raster file into: transparent where the output's format
// keeps transparency, white (and opaque) where it would not, so that a transparent background
// comes out white; opaque white whatever the format for a painting that covers the image whole,
// which the writers then take without a conversion. Null, with the reason, when there is not
// enough memory.
enum class Coverage { Partial, Whole };
QImage blankImage(const QString& path, const QSize& size, QString* error,
                  Coverage coverage = Coverage::Partial);

// Writes the image as the raster format the output's suffix names. The file is encoded in memory
// first, within a bound, and read back before it replaces the output; on any failure the output
// stays as it was and the reason is given in one line.
bool writeImage(const QString& path, const QImage& image, QString* error);

// Paints an area of the given size into the file: vector PDF or SVG for a .pdf or .svg suffix,
// where a unit is a point, otherwise the raster format that the suffix names, one pixel a unit,
// its resolution dpi when dpi is not 0. The file is replaced only by a complete image; on any
// failure it stays as it was and the reason is given in one line.
bool writeOutput(const QString& path, const QSize& size, int dpi, const PaintArea& paint,
                 QString* error);

#endif
