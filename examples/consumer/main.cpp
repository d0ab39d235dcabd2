// SPDX-License-Identifier: BSD-3-Clause
// Paints a contact card with an installed varnel and checks that a QR code came out.
// Usage: consumer [image [card.vcf]]: saves the pixmap as the image, painting the card file's text
// when one is given.

#include <varnel.h>
#include <varnelbarcode.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtMath>
#include <cstdio>

int main(int argc, char** argv)
{
    // Headless unless the caller chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString card = QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nFN:Zoë Varnel\n"
                                  "TEL:+1 555 0100\nEND:VCARD\n");
    if (argc > 2) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "consumer: cannot read %s\n", argv[2]);
            return 1;
        }
        card = QString::fromUtf8(file.readAll());
    }
    QPixmap pixmap(400, 400);
    Varnel::generateVarnel(card, &pixmap);

    // A QR code starts with a finder pattern: its corner module is dark, and the pixmap holds
    // both dark and light pixels.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_Grayscale8);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    const bool cornerDark = qGray(image.pixel(0, 0)) < 128;
    const int total = image.width() * image.height();
    if (!cornerDark || dark == 0 || dark == total) {
        std::fprintf(stderr, "consumer: no QR code painted (%d of %d pixels dark)\n", dark, total);
        return 1;
    }
    if (argc > 1 && !image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "consumer: cannot write %s\n", argv[1]);
        return 1;
    }
    // The barcode class through the installed header: a Code 128 with its quiet zone, whose
    // outer columns stay light.
    const VarnelBarcode barcode(VarnelBarcode::Symbology::Code128, QStringLiteral("consumer"));
    const QImage bars = barcode.toImage(2.0).convertToFormat(QImage::Format_Grayscale8);
    if (!barcode.isValid() || bars.isNull() || qGray(bars.pixel(0, 0)) < 128 ||
        bars.width() != qCeil(barcode.naturalSize(2.0).width())) {
        std::fprintf(stderr, "consumer: no Code 128 painted: %s\n",
                     qUtf8Printable(barcode.errorText()));
        return 1;
    }
    std::printf("consumer: painted a QR code, %d of %d pixels dark, and a Code 128\n", dark, total);
    return 0;
}
