// SPDX-License-Identifier: BSD-3-Clause
// VarnelBarcodeWidget through the widgets library: grabbed at several sizes it scans, its size
// hints are the barcode's natural sizes, an invalid barcode shows its background. Run once at
// pixel ratio 1 and once at 2 (QT_SCALE_FACTOR).

#include "readers.h"
#include "samples.h"
#include "varnelbarcodewidget.h"
#include "zintcalls.h"

#include <QtTest>
#include <cmath>

using Symbology = VarnelBarcode::Symbology;

namespace
{
QSize roundedUp(const QSizeF& size)
{
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

// The widget as the screen shows it, in device pixels.
QImage grabbed(VarnelBarcodeWidget& widget)
{
    return widget.grab().toImage();
}
} // namespace

class TestWidget : public QObject
{
    Q_OBJECT

private slots:
    void grabsScan_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QSize>("size");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            const QSize natural = roundedUp(barcodeOf(s).naturalSize(3));
            QTest::newRow(name + " natural at 3") << s << natural;
            QTest::newRow(name + " wide") << s << QSize(natural.width() * 3 / 2, natural.height());
            QTest::newRow(name + " tall") << s << QSize(natural.width(), natural.height() * 2);
            QTest::newRow(name + " turned") << s << natural.transposed();
        });
    }

    void grabsScan()
    {
        QFETCH(Sample, sample);
        QFETCH(QSize, size);
        VarnelBarcodeWidget widget(barcodeOf(sample));
        if (QByteArray(QTest::currentDataTag()).endsWith(" turned"))
            widget.setOrientation(90);
        widget.resize(size);
        const QImage image = grabbed(widget);
        QCOMPARE(image.size(), size * widget.devicePixelRatioF());
        QCOMPARE(read(image, sample.reader), sample.expected);
    }

    // The hints are the natural size at the hint's module width and at one pixel a module; a
    // new barcode or module width gives new hints.
    void sizeHintsAreNaturalSizes()
    {
        for (const Sample& sample : readableSamples()) {
            const VarnelBarcode barcode = barcodeOf(sample);
            VarnelBarcodeWidget widget(barcode);
            QCOMPARE(widget.sizeHint(), roundedUp(barcode.naturalSize(2)));
            QCOMPARE(widget.minimumSizeHint(), roundedUp(barcode.naturalSize(1)));
            widget.setHintModuleWidth(3.5);
            QCOMPARE(widget.sizeHint(), roundedUp(barcode.naturalSize(3.5)));
            widget.setOrientation(270);
            QCOMPARE(widget.sizeHint(), roundedUp(barcode.naturalSize(3.5)).transposed());
        }
        VarnelBarcodeWidget widget;
        QVERIFY(!widget.sizeHint().isValid());
        widget.setBarcode(VarnelBarcode(Symbology::QrCode, QStringLiteral("hint")));
        QCOMPARE(
            widget.sizeHint(),
            roundedUp(VarnelBarcode(Symbology::QrCode, QStringLiteral("hint")).naturalSize(2)));
    }

    // An invalid barcode paints only its background, whatever the size.
    void invalidShowsTheBackground()
    {
        VarnelBarcode barcode(Symbology::Ean, QStringLiteral("letters"));
        barcode.setBackgroundColor(QColor(0xe0, 0xff, 0xe0));
        VarnelBarcodeWidget widget(barcode);
        QVERIFY(!widget.sizeHint().isValid());
        widget.resize(200, 120);
        const QImage image = grabbed(widget);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y) | 0xff000000, qRgb(0xe0, 0xff, 0xe0));
    }

    // A repaint reuses the encoding; a new barcode encodes once.
    void repaintsDoNotEncode()
    {
        VarnelBarcodeWidget widget(VarnelBarcode(Symbology::Code128, QStringLiteral("count")));
        widget.resize(300, 120);
        grabbed(widget);
        ZintCalls::reset();
        grabbed(widget);
        widget.resize(340, 100);
        grabbed(widget);
        QCOMPARE(ZintCalls::encodes, 0);
        widget.setBarcode(VarnelBarcode(Symbology::Code128, QStringLiteral("counted")));
        grabbed(widget);
        grabbed(widget);
        QCOMPARE(ZintCalls::encodes, 1);
    }
};

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
