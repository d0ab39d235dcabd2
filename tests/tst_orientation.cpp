// SPDX-License-Identifier: BSD-3-Clause
// Quarter turns of VarnelBarcode: every readable sample scans at every orientation, stays crisp
// and inside its rectangle, and is the upright symbol turned, pixel for pixel.

#include "painting.h"
#include "recorder.h"
#include "samples.h"
#include "varnelbarcode.h"

#include <QPainter>
#include <QtTest>

namespace
{
const int kOrientations[] = {0, 90, 180, 270};

void addTurnedSampleRows()
{
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<int>("orientation");
    addSampleRows([](const QByteArray& name, const Sample& s) {
        for (int o : kOrientations)
            QTest::newRow(name + " at " + QByteArray::number(o)) << s << o;
    });
}

VarnelBarcode turnedBarcode(const Sample& sample, int orientation)
{
    VarnelBarcode barcode = barcodeOf(sample);
    barcode.setOrientation(orientation);
    return barcode;
}

// Empty when every pixel is the foreground or the background and every dark run across the
// symbol's modules (along rows upright, along columns turned a quarter) is a whole number of
// module pixels; otherwise the first pixel or run that is not.
QString notCrisp(const QImage& image, int modulePixels, bool alongColumns)
{
    const int lines = alongColumns ? image.width() : image.height();
    const int length = alongColumns ? image.height() : image.width();
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int i = 0; i <= length; ++i) {
            const QRgb p = i < length ? (alongColumns ? image.pixel(line, i) : image.pixel(i, line))
                                      : qRgb(255, 255, 255);
            if (p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255))
                return QStringLiteral("grey %1 on line %2").arg(p, 8, 16).arg(line);
            if (p == qRgb(0, 0, 0)) {
                ++run;
                continue;
            }
            if (run % modulePixels != 0)
                return QStringLiteral("a run of %1 on line %2").arg(run).arg(line);
            run = 0;
        }
    }
    return {};
}
} // namespace

class TestOrientation : public QObject
{
    Q_OBJECT

private slots:
    void fittedTurnedSymbolsScan_data() { addTurnedSampleRows(); }

    // Fitted into a rectangle of the turned shape, with its text, the symbol scans; without text
    // it is crisp at the whole pixels a module it was fitted at.
    void fittedTurnedSymbolsScan()
    {
        QFETCH(Sample, sample);
        QFETCH(int, orientation);
        VarnelBarcode barcode = turnedBarcode(sample, orientation);
        QCOMPARE(barcode.orientation(), orientation);
        const QSizeF upright = barcodeOf(sample).naturalSize(3);
        const QSizeF natural = barcode.naturalSize(3);
        QCOMPARE(natural, orientation % 180 ? upright.transposed() : upright);
        const QSize size = (natural * 1.3).toSize();
        QCOMPARE(read(barcode.toImage(size), sample.reader), sample.expected);

        barcode.setShowText(false);
        const QImage image = barcode.toImage(size);
        const double m = barcode.moduleWidthToFit(QSizeF(size));
        const QString fault = notCrisp(image, int(std::floor(m)), orientation % 180 != 0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(read(image, sample.reader), sample.expected);
    }

    void turnedIsTheUprightSymbolTurned_data() { addTurnedSampleRows(); }

    // Without text, the symbol at a module width is the upright one turned, pixel for pixel.
    void turnedIsTheUprightSymbolTurned()
    {
        QFETCH(Sample, sample);
        QFETCH(int, orientation);
        VarnelBarcode upright = barcodeOf(sample);
        upright.setShowText(false);
        VarnelBarcode turned = upright;
        turned.setOrientation(orientation);
        const QSizeF natural = upright.naturalSize(2.0);
        if (natural != QSizeF(natural.toSize()))
            QSKIP("a bar height of part of a pixel ends on the other side when turned");
        const QImage expected = upright.toImage(2.0).transformed(QTransform().rotate(orientation));
        QCOMPARE(turned.toImage(2.0),
                 expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Painted at a point, the same image lands there.
        QImage image(expected.size() + QSize(5, 3), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        turned.paint(&painter, QPointF(5, 3), 2.0);
        painter.end();
        QCOMPARE(image.copy(QRect(QPoint(5, 3), expected.size())),
                 expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void turnedPaintStaysInsideTheRectangle_data() { addTurnedSampleRows(); }

    // Recorded in device units, every fill of a turned symbol lies within the rectangle, its
    // edges between pixels, snapped or not. At a module width it covers the upright symbol's
    // area, joined into runs as the upright one is (the device's rows are the symbol's columns
    // now, so the runs differ, but not their kind).
    void turnedPaintStaysInsideTheRectangle()
    {
        QFETCH(Sample, sample);
        QFETCH(int, orientation);
        const QRectF rect(10.7, 3.6, 300.6, 299.5);
        for (auto snapping :
             {VarnelBarcode::PixelSnapping::Always, VarnelBarcode::PixelSnapping::Never}) {
            VarnelBarcode barcode = turnedBarcode(sample, orientation);
            barcode.setPixelSnapping(snapping);
            const QString outside = fillOutsideFitted(barcode, rect);
            QVERIFY2(outside.isEmpty(), qPrintable(outside));
            RecordingDevice device(QSize(600, 400));
            QPainter painter;
            VarnelBarcode upright = barcode;
            upright.setOrientation(0);
            RecordingDevice uprightDevice(QSize(600, 400));
            painter.begin(&uprightDevice);
            upright.paint(&painter, QPointF(0, 0), 3.0);
            painter.end();
            painter.begin(&device);
            barcode.paint(&painter, QPointF(0, 0), 3.0);
            painter.end();
            const auto area = [](const RecordingDevice& d) {
                double sum = 0;
                for (const RecordedRect& r : d.rects())
                    sum += r.rect.width() * r.rect.height();
                return sum;
            };
            QCOMPARE(area(device), area(uprightDevice));
            QVERIFY2(device.rects().size() <= 2 * uprightDevice.rects().size(),
                     qPrintable(QStringLiteral("%1 fills turned, %2 upright")
                                    .arg(device.rects().size())
                                    .arg(uprightDevice.rects().size())));
        }
    }

    void otherAnglesAreIgnored()
    {
        VarnelBarcode barcode;
        barcode.setOrientation(-90);
        QCOMPARE(barcode.orientation(), 270);
        barcode.setOrientation(45);
        QCOMPARE(barcode.orientation(), 270);
        barcode.setOrientation(450);
        QCOMPARE(barcode.orientation(), 90);
        const VarnelBarcode copy = barcode;
        QCOMPARE(copy.orientation(), 90);
    }
};

QTEST_MAIN(TestOrientation)
#include "tst_orientation.moc"
