// SPDX-License-Identifier: BSD-3-Clause
#include "barcodecases.h"

#include "varnelbarcode.h"

#include <QFile>
#include <QPainter>
#include <zint.h>

namespace
{

QString exampleCard()
{
    QFile file(QStringLiteral(VARNEL_BENCH_CARD));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Snapped on every device, so that the floor, recorded on a device of no pixels, paints what the
// case paints into an image.
VarnelBarcode snappedBarcode(const QString& card)
{
    VarnelBarcode barcode(VarnelBarcode::Symbology::QrCode, card);
    barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Always);
    return barcode;
}

BenchCase barcodeCase(const QString& name, const QString& card, bool repainted)
{
    BenchCase c;
    c.name = name;
    c.card = card;
    c.symbology = BARCODE_QRCODE;
    c.data = card.toUtf8();
    c.size = QSize(400, 400);
    c.option1 = 1;
    c.option2 = 0;
    c.viaBarcode = true;
    if (repainted) {
        // Encoded before the measurement starts: painting it again costs no encode.
        c.barcode = std::make_shared<VarnelBarcode>(snappedBarcode(card));
        c.barcode->isValid();
        c.encodes = 0;
    } else {
        c.encodes = 1;
    }
    return c;
}

} // namespace

std::vector<BenchCase> barcodeCases()
{
    const QString card = exampleCard();
    return {barcodeCase(QStringLiteral("barcode 400x400"), card, false),
            barcodeCase(QStringLiteral("barcode repaint"), card, true)};
}

void paintWithBarcode(const BenchCase& benchCase, QPaintDevice* device)
{
    QPainter painter(device);
    const QRectF rect(QPointF(0, 0), QSizeF(benchCase.size));
    if (benchCase.barcode)
        benchCase.barcode->paint(&painter, rect);
    else
        snappedBarcode(benchCase.card).paint(&painter, rect);
}
