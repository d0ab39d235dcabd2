// SPDX-License-Identifier: BSD-3-Clause
#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "zintwrapper.h"

#include <QtTest>
#include <zint.h>

namespace
{

// Allocates with new and hands ownership to the caller; the tests take the pointer straight into a
// QScopedPointer, so it is freed even when a QVERIFY or QCOMPARE returns early.
ZintWrapper* upc(int symbology, const QByteArray& data)
{
    auto* w = new ZintWrapper;
    w->setSymbology(symbology);
    w->setData(data);
    return w;
}

// The two -1 arguments leave point size and weight at Qt's defaults, and setPixelSize() then
// replaces the size, so fonts built here differ in pixel size alone.
QFont pixelFont(int pixels)
{
    QFont font(QStringLiteral("Arial"), -1, -1, false);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// Checks UPC-A and UPC-E two ways: by reading the painted image back with a barcode reader, and by
// comparing the recorded rectangles and texts with positions worked out in modules.
class TestUpc : public QObject
{
    Q_OBJECT

private slots:
    // The data leaves out the check digit and the expected text includes it. For 03600029145 the
    // digits in odd places sum to 14 and the others to 16; 3 * 14 + 16 = 58, so 2 brings it to 60.
    void roundTrip_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("perModule");
        QTest::addColumn<int>("height");
        struct Row {
            const char* name;
            int symbology;
            QByteArray data;
            QString expected;
        };
        const QList<Row> rows{
            {"UPC-A", BARCODE_UPCA, "03600029145", "036000291452"},
            {"UPC-A 2", BARCODE_UPCA, "72527273070", "725272730706"},
            {"UPC-E system 0", BARCODE_UPCE, "0123456", "01234565"},
            {"UPC-E system 1", BARCODE_UPCE, "1234567", "12345670"},
        };
        // Pixels per module, then the height in pixels. The 4.6 makes module edges fall between
        // pixels, so reading is tried with uneven bars too.
        const QList<QPair<double, int>> areas{{2.0, 70}, {3.0, 160}, {4.6, 100}};
        for (const Row& row : rows) {
            for (const auto& area : areas) {
                QTest::addRow("%s %gpx %d", row.name, area.first, area.second)
                    << row.symbology << row.data << row.expected << area.first << area.second;
            }
        }
    }

    void roundTrip()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        QFETCH(double, perModule);
        QFETCH(int, height);
        QScopedPointer<ZintWrapper> w(upc(symbology, data));
        // The 20 extra modules are the margins, 10 on either side. UPC-A has 95 columns, so 2.0
        // pixels a module gives (95 + 20) * 2 = 230 pixels.
        const QSize area(qCeil((w->columnCount() + 20) * perModule), height);
        const Decoded decoded = readWithZxing(onWhiteCanvas(fitAndRender(*w, area), 40));
        // Checked before the text, so a symbol that can't be read is reported as such and not as a
        // wrong text.
        QVERIFY2(decoded.found(), "nothing read");
        QCOMPARE(decoded.text, expected);
    }

    void guardRanges_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("showText");
        QTest::newRow("UPC-A") << BARCODE_UPCA << QByteArray("03600029145") << true;
        // A second digit 3 has dark modules in columns 11 to 14: only 11 is lengthened.
        QTest::newRow("UPC-A, second digit 3") << BARCODE_UPCA << QByteArray("03456789012") << true;
        QTest::newRow("UPC-A without text") << BARCODE_UPCA << QByteArray("72527273070") << false;
        QTest::newRow("UPC-E") << BARCODE_UPCE << QByteArray("0123456") << true;
        QTest::newRow("UPC-E without text") << BARCODE_UPCE << QByteArray("1234567") << false;
    }

    void guardRanges()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(bool, showText);
        QScopedPointer<ZintWrapper> w(upc(symbology, data));
        w->setShowText(showText);
        w->setGuardExtension(6);
        w->setTextGap(2);
        const QSizeF area(330, 120);
        w->fitToArea(area.width(), area.height());
        RecordingDevice device;
        renderOn(*w, device, area);
        const EanUpc symbol = symbology == BARCODE_UPCA ? EanUpc::UpcA : EanUpc::UpcE;
        const QString mismatch = rectsMismatch(device.rects(), 1, expectedEanUpcBars(*w, symbol));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The bars and their margins fill the width; without text the lengthened bars end at the
        // bottom.
        checkEanUpcFrame(device, area, 6, showText);
    }

    // Columns 11 and 12 belong to one dark run, yet only the first is to be lengthened, so the run
    // has to be painted as separate rectangles of different height.
    void secondDigitPartlyLengthened()
    {
        QScopedPointer<ZintWrapper> w(upc(BARCODE_UPCA, "03456789012"));
        QVERIFY(w->encode());
        // Both columns must be dark for the heights below to mean anything; other data could leave
        // one of them light and without a bar.
        QVERIFY(w->isModuleSet(0, 11));
        QVERIFY(w->isModuleSet(0, 12));
        w->fitToArea(230, 100);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(230, 100));
        const double m = w->moduleWidth();
        QHash<int, double> heights;
        for (int i = 1; i < device.rects().size(); ++i) {
            const QRectF& r = device.rects()[i].rect;
            // Keys each rectangle by the symbol column of its left edge: pixels to modules, less
            // the 10 margin modules. At 2 pixels a module a left edge at 42 gives 21 - 10 = column
            // 11. Rounding absorbs floating-point error.
            heights[qRound(r.left() / m) - 10] = r.height();
        }
        // The test sets no guard extension, so 10 is what the wrapper uses unasked. value() gives
        // 0 for a column where no rectangle starts, so a run painted in one piece fails on column
        // 12.
        QCOMPARE(heights.value(11), w->barHeight() + 10);
        QCOMPARE(heights.value(12), w->barHeight());
    }

    void fitInALowArea_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<double>("gap");
        QTest::newRow("UPC-E") << int(BARCODE_UPCE) << 0.0;
        QTest::newRow("UPC-A, gap") << int(BARCODE_UPCA) << 3.0;
    }

    void fitInALowArea()
    {
        QFETCH(int, symbology);
        QFETCH(double, gap);
        QScopedPointer<ZintWrapper> w(
            upc(symbology, symbology == BARCODE_UPCA ? "03600029145" : "0123456"));
        w->setTextGap(gap);
        checkFitInALowArea(*w, 142);
    }

    // The rows that ask for marks expect the same texts as those that don't: the setting must add
    // no text to a UPC symbol.
    void textZones_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("marks");
        QTest::newRow("UPC-A") << BARCODE_UPCA << QByteArray("03600029145") << false;
        QTest::newRow("UPC-A, marks asked for")
            << BARCODE_UPCA << QByteArray("03600029145") << true;
        QTest::newRow("UPC-E") << BARCODE_UPCE << QByteArray("0123456") << false;
        QTest::newRow("UPC-E, marks asked for") << BARCODE_UPCE << QByteArray("0123456") << true;
    }

    void textZones()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(bool, marks);
        QScopedPointer<ZintWrapper> w(upc(symbology, data));
        w->setShowQuietZoneMarks(marks);
        w->setTextGap(3);
        w->setForegroundColor(Qt::darkRed);
        w->fitToArea(460, 150);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(460, 150));

        const double m = w->moduleWidth();
        const QFont font = w->textFont();
        const QFont small = pixelFont(10);
        // The text starts below the normal bars plus the gap set above, not below the lengthened
        // guards, which reach down beside it.
        const double top = w->barHeight() + 3;
        const double h = QFontMetricsF(font).height();
        // Turns a zone given in modules, counted from the left edge of the area with its margin,
        // into pixels. With m at 4, zone(21, 35) starts at 84 and is 140 wide.
        auto zone = [&](double left, double width) { return QRectF(left * m, top, width * m, h); };
        const int bottomLeft = Qt::AlignLeft | Qt::AlignBottom;
        const int bottomRight = Qt::AlignRight | Qt::AlignBottom;
        QVector<ExpectedText> expected;
        // UPC-A splits its text into two groups of five with the first and check digits outside;
        // UPC-E has a single group of six between them. The outer digits stand in the margins, in
        // the small font, aligned to the outer edges.
        if (symbology == BARCODE_UPCA)
            expected = {{"36000", zone(21, 35), Qt::AlignCenter, font},
                        {"29145", zone(59, 36), Qt::AlignCenter, font},
                        {"0", zone(0, 10), bottomLeft, small},
                        {"2", zone(105, 10), bottomRight, small}};
        else
            expected = {{"123456", zone(13, 43), Qt::AlignCenter, font},
                        {"0", zone(0, 10), bottomLeft, small},
                        {"5", zone(60, 10), bottomRight, small}};
        const QString mismatch = textsMismatch(device.texts(), expected);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (const RecordedText& text : device.texts())
            QCOMPARE(text.color, QColor(Qt::darkRed));
    }

    // The small size is two thirds of the pixel size, rounded: 16 gives 10.67, so 11, and 1 gives
    // 0.67, so 1 again. A font set in points has no pixel size to scale and is expected back
    // unchanged.
    void smallOuterDigits_data()
    {
        QTest::addColumn<QFont>("textFont");
        QTest::addColumn<QFont>("small");
        QTest::newRow("15 px") << pixelFont(15) << pixelFont(10);
        QTest::newRow("12 px") << pixelFont(12) << pixelFont(8);
        QTest::newRow("16 px") << pixelFont(16) << pixelFont(11);
        QTest::newRow("1 px keeps its size") << pixelFont(1) << pixelFont(1);
        const QFont points(QStringLiteral("Arial"), 14);
        QTest::newRow("point size keeps its size") << points << points;
    }

    void smallOuterDigits()
    {
        // Run with fatal warnings: a size Qt refuses must not even be asked for.
        QFETCH(QFont, textFont);
        QFETCH(QFont, small);
        for (int symbology : {BARCODE_UPCA, BARCODE_UPCE}) {
            QScopedPointer<ZintWrapper> w(
                upc(symbology, symbology == BARCODE_UPCA ? "03600029145" : "0123456"));
            w->setTextFont(textFont);
            w->fitToArea(300, 120);
            RecordingDevice device;
            renderOn(*w, device, QSizeF(300, 120));
            const QVector<RecordedText>& texts = device.texts();
            // Guards the indexing below, which counts from the end because UPC-A paints four texts
            // and UPC-E three. In both, the last three are a digit group followed by the two outer
            // digits.
            QVERIFY(texts.size() >= 3);
            QCOMPARE(fontSize(texts[texts.size() - 3].font), fontSize(textFont));
            QCOMPARE(fontSize(texts[texts.size() - 2].font), fontSize(small));
            QCOMPARE(fontSize(texts.last().font), fontSize(small));
        }
    }
};

QTEST_MAIN(TestUpc)
#include "tst_upc.moc"
