// SPDX-License-Identifier: BSD-3-Clause
// Barcodes in a program without a QGuiApplication, where Qt has no fonts: with a
// QCoreApplication only, or with no application at all.

#include "readers.h"
#include "varnelbarcode.h"

#include <QCoreApplication>
#include <QPainter>
#include <QtTest>
#include <memory>

using Symbology = VarnelBarcode::Symbology;
// QTest carries table values by meta type, so addColumn and QFETCH can hold this enum once it is
// declared here.
Q_DECLARE_METATYPE(Symbology)

namespace
{

// Whether Qt paints a QImage here at all.
bool qtPaintsImages()
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(1, 1, 2, 2), Qt::black);
    painter.end();
    // The black square covers columns and rows 1 to 2, so (1, 1) is its first pixel and (0, 0)
    // lies just outside. A painter that did nothing would leave (1, 1) white and fail the first
    // half of the check.
    return image.pixel(1, 1) == qRgb(0, 0, 0) && image.pixel(0, 0) == qRgb(255, 255, 255);
}

} // namespace

// Each table crosses its symbols with both cases, no application and a QCoreApplication. The test
// bodies create the application themselves, so it lives for one row only and the next row starts
// without one.
class TestNoFonts : public QObject
{
    Q_OBJECT

private slots:
    void symbolsWithoutText_data()
    {
        QTest::addColumn<bool>("coreApplication");
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("showText");
        QTest::addColumn<QString>("expected");
        const QString gtin = QStringLiteral("09501101530003");
        // The expected text is what a scanner returns, so it includes the check digit that the
        // input lacks. For Ean, 400638133393 weighs 20 + 3 * 23 = 89, and the digit 1 brings it to
        // 90. The first six rows leave the text switched on and must be valid all the same.
        const struct {
            Symbology symbology;
            const char* text;
            bool showText;
            QString expected;
        } rows[] = {
            {Symbology::QrCode, "Varnel", true, QStringLiteral("Varnel")},
            {Symbology::DataMatrix, "Varnel", true, QStringLiteral("Varnel")},
            {Symbology::Aztec, "Varnel", true, QStringLiteral("Varnel")},
            {Symbology::MicroQrCode, "12345", true, QStringLiteral("12345")},
            {Symbology::Pdf417, "Varnel", true, QStringLiteral("Varnel")},
            {Symbology::DataBarStackedOmni, "0950110153000", true, gtin},
            {Symbology::Code128, "Varnel", false, QStringLiteral("Varnel")},
            {Symbology::Ean, "400638133393", false, QStringLiteral("4006381333931")},
            {Symbology::UpcA, "72527273070", false, QStringLiteral("725272730706")},
        };
        for (bool core : {false, true})
            for (const auto& r : rows)
                QTest::newRow(VarnelBarcode::displayName(r.symbology).toUtf8() +
                              (core ? ", QCoreApplication" : ", no application"))
                    << core << r.symbology << QString(r.text) << r.showText << r.expected;
    }

    // A symbol that draws no text needs no font: it paints and scans.
    void symbolsWithoutText()
    {
        QFETCH(bool, coreApplication);
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(bool, showText);
        QFETCH(QString, expected);
        // Declared before the barcode, so it exists when the barcode is made and is destroyed
        // after it.
        const std::unique_ptr<QCoreApplication> application = applicationIf(coreApplication);
        // QSKIP leaves the function, so a skipped row does not check validity either.
        if (!qtPaintsImages())
            QSKIP("Qt paints no image here");
        VarnelBarcode barcode(symbology, text);
        // Must come before isValid(): Code 128 and EAN with their text left on are invalid here,
        // as symbolsWithText() checks.
        barcode.setShowText(showText);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        QCOMPARE(readWithZxing(onWhiteCanvas(barcode.toImage(4.0), 20)).text, expected);
        QCOMPARE(readWithZxing(barcode.toImage(QSize(400, 300))).text, expected);
    }

    void symbolsWithText_data()
    {
        QTest::addColumn<bool>("coreApplication");
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        // Code 128 and EAN carry the same data as in the table above, so the text alone decides
        // between valid and invalid.
        const struct {
            Symbology symbology;
            const char* text;
        } rows[] = {
            {Symbology::Code128, "Varnel"},
            {Symbology::Ean, "400638133393"},
            {Symbology::UpcE, "123456"},
            {Symbology::DataBarStacked, "0950110153000"},
        };
        for (bool core : {false, true})
            for (const auto& r : rows)
                QTest::newRow(VarnelBarcode::displayName(r.symbology).toUtf8() +
                              (core ? ", QCoreApplication" : ", no application"))
                    << core << r.symbology << QString(r.text);
    }

    // A symbol that would draw text is invalid and says why; it paints only its background.
    void symbolsWithText()
    {
        QFETCH(bool, coreApplication);
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        const std::unique_ptr<QCoreApplication> application = applicationIf(coreApplication);
        const VarnelBarcode barcode(symbology, text);
        QVERIFY(!barcode.isValid());
        QVERIFY(!barcode.errorText().isEmpty());
        QCOMPARE(barcode.naturalSize(2), QSizeF(0, 0));
        // With no natural size, an image sized by module width is null. The caller's own size,
        // further down, still gives an image.
        QVERIFY(barcode.toImage(2.0).isNull());
        // A plain return, not a skip: the checks above need no painting and have already counted.
        if (!qtPaintsImages())
            return;
        const QImage image = barcode.toImage(QSize(40, 30));
        QCOMPARE(image.size(), QSize(40, 30));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }

private:
    // Returns null when no application is wanted; otherwise the caller owns it and ends it by
    // letting the pointer go.
    static std::unique_ptr<QCoreApplication> applicationIf(bool wanted)
    {
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, which
        // is longer than this call, so all three are static.
        static int argc = 1;
        static char name[] = "tst_nofonts";
        static char* argv[] = {name, nullptr};
        return wanted ? std::make_unique<QCoreApplication>(argc, argv) : nullptr;
    }
};

// QTEST_MAIN would create an application before the first row and spoil the cases that need none.
QTEST_APPLESS_MAIN(TestNoFonts)
#include "tst_nofonts.moc"
