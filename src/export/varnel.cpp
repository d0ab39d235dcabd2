// SPDX-License-Identifier: BSD-3-Clause
#include "varnel.h"

#include "guardedpaint.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <zint.h>

namespace
{
// The most characters any QR code holds: 7089 digits. A text of more than twice as many UTF-16
// units has more characters than that even if every one were a surrogate pair, so it is refused
// before it is converted: converting it whole could exhaust memory.
constexpr int kQrMaxCharacters = 7089;

bool noQrCodeHolds(const QString& text)
{
    return text.size() > 2 * kQrMaxCharacters;
}

// What the wrapper encodes for a card: its UTF-8 bytes, or, for a card no QR code holds, the
// shortest data no QR code holds, for which libzint gives its own message about a card too long.
QByteArray cardData(const QString& text)
{
    if (noQrCodeHolds(text))
        return QByteArray(kQrMaxCharacters + 1, '0');
    return text.toUtf8();
}

// A ratio of 0, below 0 or not finite has no meaning; the pixmap is painted as one of ratio 1.
bool isUsableRatio(double ratio)
{
    return std::isfinite(ratio) && ratio > 0;
}

void paintCard(const QString& text, QPixmap* pixmap)
{
    ZintWrapper wrapper(nullptr);
    wrapper.setSymbology(BARCODE_QRCODE);
    wrapper.setData(cardData(text));
    // Painting happens in device-independent pixels, so a high-density pixmap is fitted to its
    // logical size; for a ratio of 1 that is the pixmap's size itself.
    const double ratio = pixmap->devicePixelRatioF();
    const double width = pixmap->width() / ratio;
    const double height = pixmap->height() / ratio;
    wrapper.fitToArea(width, height);
    QPainter painter(pixmap);
    wrapper.render(&painter, QRectF(0, 0, width, height));
}
} // namespace

Varnel::Varnel() {}

void Varnel::generateVarnel(const QString& text, QPixmap* pixmap)
{
    // Another painter's pixmap cannot take a second one; a pixmap larger than Qt paints would be
    // left half painted.
    if (!pixmap || pixmap->isNull() || pixmap->paintingActive() ||
        !rasterPaintsWhole(pixmap->size()))
        return;
    const double ratio = pixmap->devicePixelRatioF();
    if (isUsableRatio(ratio)) {
        paintCard(text, pixmap);
        return;
    }
    pixmap->setDevicePixelRatio(1);
    paintCard(text, pixmap);
    pixmap->setDevicePixelRatio(ratio);
}
