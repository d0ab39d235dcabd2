// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEXTRESOLUTION_H
#define VARNEL_TEXTRESOLUTION_H

#include <QFont>
#include <QFontMetricsF>

class QPaintDevice;

// Text is measured and drawn at one resolution on every device: a font whose size is in points
// counts 96 drawing units an inch (kUnitsPerInch), as on a screen at Qt's default resolution and
// in a millimetre painting, whatever the resolution of the screen or of the device painted on.
// A size in pixels is in drawing units already.

// Whether Qt has fonts to measure and draw with: only a QGuiApplication loads them.
bool hasFonts();

// The measures of font at that resolution.
QFontMetricsF textMetrics(const QFont& font);

// font as a painter on device must be given it to draw at that resolution.
QFont fontOnDevice(const QFont& font, const QPaintDevice* device);

#endif
