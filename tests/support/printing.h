// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_PRINTING_H
#define VARNEL_TEST_PRINTING_H

#include "measures_p.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <functional>

class QPainter;

using PaintPage = std::function<void(QPainter*)>;

// A one-page PDF of the given size in millimetres, no margins, written at resolution dots per
// inch (the painter's units), painted by paint.
QByteArray pdfOf(QSizeF pageMM, int resolution, const PaintPage& paint);

// An SVG document of the given size in millimetres at resolution dots per inch, painted by paint.
QByteArray svgOf(QSizeF sizeMM, int resolution, const PaintPage& paint);

enum class Rasteriser { Pdftoppm, Pdftocairo };

// poppler's antialiased rendering of the first page at dpi, in grey; null when it fails.
QImage rasterisePdf(const QByteArray& pdf, int dpi, Rasteriser rasteriser = Rasteriser::Pdftoppm);

// The SVG rendered by QSvgRenderer onto white at dpi, from the width and height in millimetres
// that the document states; null when it states none.
QImage rasteriseSvg(const QByteArray& svg, int dpi, bool antialiased);

// The bounding box of the pixels darker than half grey.
QRect darkBounds(const QImage& image);

// Millimetres as pixels at dpi.
inline double pixelsOf(double mm, int dpi)
{
    return mm * dpi / kMillimetresPerInch;
}

#endif
