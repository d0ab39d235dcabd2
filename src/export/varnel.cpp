// SPDX-License-Identifier: BSD-3-Clause
#include "varnel.h"

#include "zintwrapper.h"

#include <QPainter>
#include <QPixmap>
#include <zint.h>

Varnel::Varnel() {}

void Varnel::generateVarnel(const QString& text, QPixmap* pixmap)
{
    if (!pixmap || pixmap->isNull())
        return;
    ZintWrapper wrapper(nullptr);
    wrapper.setSymbology(BARCODE_QRCODE);
    wrapper.setData(text.toUtf8());
    // Painting happens in device-independent pixels, so a high-density pixmap is fitted to its
    // logical size; for a ratio of 1 that is the pixmap's size itself.
    const double ratio = pixmap->devicePixelRatioF();
    const double width = pixmap->width() / ratio;
    const double height = pixmap->height() / ratio;
    wrapper.fitToArea(width, height);
    QPainter painter(pixmap);
    wrapper.render(&painter, QRectF(0, 0, width, height));
}
