// SPDX-License-Identifier: BSD-3-Clause
// Prints a shipping label to a PDF: a title, a Code 128 and a QR code, each fitted into its own
// box of the page with VarnelBarcode.

#include <varnelbarcode.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("label.pdf");

    VarnelBarcode parcel(VarnelBarcode::Symbology::Code128, QStringLiteral("PARCEL-2024-0042"));
    VarnelBarcode address(VarnelBarcode::Symbology::QrCode,
                          QStringLiteral("Zoë Müller\nHauptstraße 5\n10115 Berlin"));
    if (!parcel.isValid() || !address.isValid()) {
        std::fprintf(stderr, "label: %s%s\n", qUtf8Printable(parcel.errorText()),
                     qUtf8Printable(address.errorText()));
        return 1;
    }

    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QSizeF(100, 60), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    pdf.setResolution(600);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        std::fprintf(stderr, "label: cannot write %s\n", qUtf8Printable(path));
        return 1;
    }
    // Painter units are the writer's dots; the barcode fonts are given in them too.
    const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    QFont font = parcel.textFont();
    font.setPixelSize(int(page.height() / 14));
    parcel.setTextFont(font);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, page.width(), page.height() / 6), Qt::AlignLeft,
                     QStringLiteral("varnel parcel service"));
    const QRectF lower(0, page.height() / 6, page.width(), page.height() * 5 / 6);
    parcel.paint(&painter, QRectF(lower.topLeft(), QSizeF(lower.width() * 0.62, lower.height())));
    address.paint(&painter, QRectF(lower.left() + lower.width() * 0.65, lower.top(),
                                   lower.width() * 0.35, lower.height()));
    painter.end();
    std::printf("label: wrote %s\n", qUtf8Printable(path));
    return 0;
}
