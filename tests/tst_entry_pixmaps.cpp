// SPDX-License-Identifier: BSD-3-Clause
// The exported entry with the pixmaps applications have: one another painter is busy with, odd
// device pixel ratios, sizes at and past what Qt paints, and text no QR code holds.

#include "qtmessages.h"
#include "readers.h"
#include "varnel.h"

#include <QPainter>
#include <QPixmap>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace
{

const QString kCard = QStringLiteral("BEGIN:VCARD\nVERSION:4.0\nFN:Odd Pixmap\nEND:VCARD\n");
const QRgb kOld = qRgb(255, 0, 0);

// What the pixmap must show after the call.
enum class Expect {
    Untouched, // every pixel as it was
    Card,      // the card, as a pixmap of ratio 1 and the same size shows it
    EdgeToEdge // every pixel painted over, up to the last one of the longest side
};

QPixmap oldPixmap(QSize size, double ratio)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(kOld));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The pixels alone: a pixmap's ratio, odd or not, is carried over to its image.
QImage imageOf(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

QImage cardAtRatioOne(const QString& text, QSize size)
{
    QPixmap pixmap = oldPixmap(size, 1);
    Varnel::generateVarnel(text, &pixmap);
    return imageOf(pixmap);
}

int oldPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == kOld;
    }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestEntryPixmaps : public QObject
{
    Q_OBJECT

private slots:
    void init() { qtMessages = std::make_unique<QtMessageCapture>(); }
    void cleanup() { qtMessages.reset(); }

    void oddPixmaps_data();
    void oddPixmaps();
    void textNoQrCodeHolds_data();
    void textNoQrCodeHolds();

private:
    std::unique_ptr<QtMessageCapture> qtMessages;
};

void TestEntryPixmaps::oddPixmaps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("otherPainter");
    QTest::addColumn<Expect>("expect");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("another painter active") << QSize(200, 200) << 1.0 << true << Expect::Untouched;
    QTest::newRow("another painter, ratio 2")
        << QSize(200, 200) << 2.0 << true << Expect::Untouched;
    QTest::newRow("ratio 0") << QSize(200, 200) << 0.0 << false << Expect::Card;
    QTest::newRow("ratio -2") << QSize(200, 200) << -2.0 << false << Expect::Card;
    QTest::newRow("ratio NaN") << QSize(200, 200) << nan << false << Expect::Card;
    QTest::newRow("ratio infinite") << QSize(200, 200) << inf << false << Expect::Card;
    QTest::newRow("ratio -infinite") << QSize(200, 200) << -inf << false << Expect::Card;
    QTest::newRow("32767 wide") << QSize(32767, 1) << 1.0 << false << Expect::EdgeToEdge;
    QTest::newRow("32767 high") << QSize(1, 32767) << 1.0 << false << Expect::EdgeToEdge;
    QTest::newRow("32768 wide") << QSize(32768, 1) << 1.0 << false << Expect::Untouched;
    QTest::newRow("100000 high") << QSize(1, 100000) << 1.0 << false << Expect::Untouched;
    QTest::newRow("100000 high, ratio 4") << QSize(1, 100000) << 4.0 << false << Expect::Untouched;
}

void TestEntryPixmaps::oddPixmaps()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(bool, otherPainter);
    QFETCH(Expect, expect);
    QPixmap pixmap = oldPixmap(size, ratio);
    const double ratioBefore = pixmap.devicePixelRatioF();
    {
        QPainter other;
        if (otherPainter)
            QVERIFY(other.begin(&pixmap));
        Varnel::generateVarnel(kCard, &pixmap);
    }
    QVERIFY2(qtMessages->isEmpty(), qPrintable(qtMessages->joined()));
    // The caller's ratio is the caller's, however odd (Qt keeps NaN and infinities as -32768).
    QCOMPARE(pixmap.devicePixelRatioF(), ratioBefore);
    const QImage image = imageOf(pixmap);
    switch (expect) {
    case Expect::Untouched:
        QCOMPARE(oldPixels(image), size.width() * size.height());
        break;
    case Expect::Card:
        QCOMPARE(image, cardAtRatioOne(kCard, size));
        QCOMPARE(readWithZxing(onWhiteCanvas(image, 40)).text, kCard);
        break;
    case Expect::EdgeToEdge: {
        QCOMPARE(oldPixels(image), 0);
        // The QR code's first row ends in a finder pattern: the far end is dark, not just white.
        const QPoint last(image.width() - 1, image.height() - 1);
        QCOMPARE(image.pixel(last), qRgb(0, 0, 0));
        break;
    }
    }
}

void TestEntryPixmaps::textNoQrCodeHolds_data()
{
    QTest::addColumn<QString>("text");
    // Past what the entry converts at all: more characters than any QR code has.
    QTest::newRow("14179 digits") << QString(14179, QLatin1Char('7'));
    QTest::newRow("five million letters") << QString(5000000, QChar(0x00e9));
    // Converted, and refused by libzint itself.
    QTest::newRow("7090 digits") << QString(7090, QLatin1Char('7'));
}

// A card too long shows the same painting as any other card too long: libzint's own message.
void TestEntryPixmaps::textNoQrCodeHolds()
{
    QFETCH(QString, text);
    const QSize size(400, 120);
    const QImage justTooLong = cardAtRatioOne(QString(3000, QLatin1Char('a')), size);
    // A message, not a symbol and not a blank.
    QCOMPARE(oldPixels(justTooLong), 0);
    QVERIFY(justTooLong.pixelColor(0, 0) == Qt::white);
    QVERIFY(justTooLong != cardAtRatioOne(QString(), size));
    QCOMPARE(cardAtRatioOne(text, size), justTooLong);
    QVERIFY2(qtMessages->isEmpty(), qPrintable(qtMessages->joined()));
}

QTEST_MAIN(TestEntryPixmaps)
#include "tst_entry_pixmaps.moc"
