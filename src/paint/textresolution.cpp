// SPDX-License-Identifier: BSD-3-Clause
#include "textresolution.h"

#include "measures_p.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>

namespace
{
constexpr int kTextDpi = int(kUnitsPerInch);

// A device of that resolution for the measures: without one they take the screen's.
const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int perMetre = qRound(kUnitsPerInch / kMillimetresPerInch * 1000);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        return image;
    }();
    return &device;
}
} // namespace

bool hasFonts()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFontMetricsF textMetrics(const QFont& font)
{
    return QFontMetricsF(font, referenceDevice());
}

QFont fontOnDevice(const QFont& font, const QPaintDevice* device)
{
    // Qt gives a font the size in points at the device's vertical resolution.
    const int dpi = device ? device->logicalDpiY() : kTextDpi;
    if (font.pixelSize() > 0 || dpi == kTextDpi || dpi <= 0 || !(font.pointSizeF() > 0))
        return font;
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * kTextDpi / dpi);
    return scaled;
}
