// SPDX-License-Identifier: BSD-3-Clause
#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QtTest>
#include <functional>
#include <vector>
#include <zint.h>

namespace
{

// Painted in place of the bars when the data does not fit the variant. It is not a libzint error,
// so the tests look for it among the drawn texts.
const QString kLengthError = QStringLiteral("error: Invalid Length Input!");

// Returns a wrapper on the heap that the caller owns, which is why the tests put it straight into
// a QScopedPointer. The rows below use variant 0 for EAN-2, 1 for EAN-5, 2 for EAN-8 and 3 for
// EAN-13.
ZintWrapper* ean(int variant, const QByteArray& data)
{
    auto* w = new ZintWrapper;
    w->setSymbology(BARCODE_EANX);
    w->setEanVariant(variant);
    w->setData(data);
    return w;
}

// The font expected for the length message. Its metrics also give the size of the message's zone
// in lengthTest(), so both the family and the point size count.
QFont messageFont()
{
    QFont font(QStringLiteral("Arial"), -1, -1, false);
    font.setPointSize(12);
    return font;
}

} // namespace

// Tests how EAN symbols are encoded, fitted to an area and painted. Most tests take a wrapper from
// ean(), fit it, render it on a RecordingDevice and compare the recorded rectangles and texts with
// geometry worked out from the wrapper; roundTrip() instead renders an image and has a barcode
// reader decode it. The expected values are read after fitting, because module width and bar
// height come from the fit. In the recordings rectangle 0 is the background, so bars are looked
// for from index 1.
class TestEan : public QObject
{
    Q_OBJECT

private slots:
    // Crosses seven symbols with three areas, which gives 21 cases. The expected text of EAN-8 and
    // EAN-13 has one digit more than the data, the check digit: 590123412345 is read back as
    // 5901234123457. The add-ons have no check digit, so they read back unchanged.
    void roundTrip_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("zbarOnly");
        QTest::addColumn<double>("perModule");
        QTest::addColumn<int>("height");
        struct Row {
            const char* name;
            int variant;
            QByteArray data;
            QString expected;
            bool zbarOnly;
        };
        const QList<Row> rows{
            {"EAN-13", 3, "590123412345", "5901234123457", false},
            {"EAN-13 2", 3, "871125300120", "8711253001202", false},
            {"EAN-13 zeros", 3, "400000000000", "4000000000006", false},
            {"EAN-8", 2, "9638507", "96385074", false},
            {"EAN-8 2", 2, "7351353", "73513537", false},
            {"EAN-2", 0, "42", "42", true},
            {"EAN-5", 1, "52495", "52495", true},
        };
        // Pixels a module and height in pixels. The 4.4 covers module edges that fall between
        // pixels.
        const QList<QPair<double, int>> areas{{2.0, 70}, {3.0, 160}, {4.4, 110}};
        for (const Row& row : rows) {
            for (const auto& area : areas) {
                // The pixel width and height become part of the name to tell the areas apart, as
                // in "EAN-8 4.4px 110".
                QTest::addRow("%s %gpx %d", row.name, area.first, area.second)
                    << row.variant << row.data << row.expected << row.zbarOnly << area.first
                    << area.second;
            }
        }
    }

    void roundTrip()
    {
        QFETCH(int, variant);
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        QFETCH(bool, zbarOnly);
        QFETCH(double, perModule);
        QFETCH(int, height);
        QScopedPointer<ZintWrapper> w(ean(variant, data));
        // The add-ons are plain linear symbols; the others have 10 modules of margin each side.
        const int margins = variant >= 2 ? 20 : 0;
        // Rounded up so that a module gets at least the width asked for: an EAN-8 has 67 columns,
        // and 87 * 4.4 = 382.8 becomes 383 pixels.
        const QSize area(qCeil((w->columnCount() + margins) * perModule), height);
        const QImage image = onWhiteCanvas(fitAndRender(*w, area), 40);
        // zxing-cpp 1.4 does not read the add-ons on their own.
        const Decoded decoded = zbarOnly ? readWithZbar(image) : readWithZxing(image);
        // Tested before the text, so that a symbol nobody could read is reported differently from
        // one read wrongly.
        QVERIFY2(decoded.found(), "nothing read");
        QCOMPARE(decoded.text, expected);
    }

    // EAN-13 takes 12 digits and EAN-8 takes 7, both without the check digit, while the add-ons
    // also take fewer digits than their full length. Thirteen digits are refused even though the
    // last one, 7, is the right check digit.
    void lengthTest_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("EAN-13, 12 digits") << 3 << QByteArray("590123412345") << true;
        QTest::newRow("EAN-13, 7 digits") << 3 << QByteArray("9638507") << false;
        QTest::newRow("EAN-13, 13 digits") << 3 << QByteArray("5901234123457") << false;
        QTest::newRow("EAN-13, 2 digits") << 3 << QByteArray("12") << false;
        QTest::newRow("EAN-8, 7 digits") << 2 << QByteArray("9638507") << true;
        QTest::newRow("EAN-8, 12 digits") << 2 << QByteArray("590123412345") << false;
        QTest::newRow("EAN-8, 6 digits") << 2 << QByteArray("963850") << false;
        QTest::newRow("EAN-2, 1 digit") << 0 << QByteArray("7") << true;
        QTest::newRow("EAN-2, 2 digits") << 0 << QByteArray("42") << true;
        QTest::newRow("EAN-2, 3 digits") << 0 << QByteArray("421") << false;
        QTest::newRow("EAN-5, 5 digits") << 1 << QByteArray("52495") << true;
        QTest::newRow("EAN-5, 3 digits") << 1 << QByteArray("524") << true;
        QTest::newRow("EAN-5, 7 digits") << 1 << QByteArray("9638507") << false;
    }

    void lengthTest()
    {
        QFETCH(int, variant);
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        QScopedPointer<ZintWrapper> w(ean(variant, data));
        w->fitToArea(300, 120);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(300, 120));
        // Holds for the refused rows too: libzint can encode these digits, and it is the painting
        // that compares their number with the variant.
        QVERIFY(!w->hasError());
        if (accepted) {
            // More than the background, so at least one bar was painted.
            QVERIFY(device.rects().size() > 1);
            QVERIFY(device.texts().isEmpty() || device.texts()[0].text != kLengthError);
            return;
        }
        // Only the background is left: a refused length paints no bars.
        QCOMPARE(device.rects().size(), 1);
        const QFont font = messageFont();
        const QFontMetricsF metrics(font);
        // The message starts in the top left corner and takes its own width, whatever the size of
        // the area.
        const QRectF zone(0, 0, metrics.horizontalAdvance(kLengthError), metrics.height());
        const QString mismatch =
            textsMismatch(device.texts(), {{kLengthError, zone, Qt::AlignLeft, font}});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(device.texts()[0].color, QColor(Qt::black));
    }

    // In each row the held data has more bytes than the variant takes, but the right number of
    // characters before a zero byte. "963850" and the two bytes of one accented letter make 8
    // bytes and 7 characters.
    void lengthCountsCharactersUpToZeroByte_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QByteArray>("held");
        QTest::newRow("EAN-8") << 2 << QByteArray("9638507") << QByteArray("963850\xc3\xa9");
        // The literal is split because a hex escape takes all hex digits that follow it, and the 9
        // would join \xac. Three bytes for one character and 11 digits make 14 bytes and 12
        // characters.
        QTest::newRow("EAN-13") << 3 << QByteArray("590123412345")
                                << QByteArray("\xe2\x82\xac"
                                              "90123412345");
        QTest::newRow("EAN-5") << 1 << QByteArray("52495") << QByteArray("5249\xc3\xa9");
        // Split because \012 would be read as one octal escape. The length of 10 keeps the bytes
        // after the zero byte in the array.
        QTest::newRow("EAN-8, zero byte after 7 digits") << 2 << QByteArray("9638507")
                                                         << QByteArray("9638507\0"
                                                                       "12",
                                                                       10);
        QTest::newRow("EAN-13, zero byte after 12 digits") << 3 << QByteArray("590123412345")
                                                           << QByteArray("590123412345\0"
                                                                         "9",
                                                                         14);
    }

    void lengthCountsCharactersUpToZeroByte()
    {
        // libzint takes digits only, and no zero byte, so the symbol is held while the data
        // changes under it.
        QFETCH(int, variant);
        QFETCH(QByteArray, encoded);
        QFETCH(QByteArray, held);
        QScopedPointer<ZintWrapper> w(ean(variant, encoded));
        // The hold has to be in place before setData() brings in the other bytes, or they would go
        // to libzint when the symbol is next encoded.
        w->setNeedsEncode(false);
        w->fitToArea(300, 120);
        w->setData(held);
        // Makes sure that the row can tell characters from bytes: with equal sizes a plain byte
        // count would pass as well.
        QVERIFY(held.size() > encoded.size());
        RecordingDevice device;
        renderOn(*w, device, QSizeF(300, 120));
        QVERIFY(device.rects().size() > 1);
        for (const RecordedText& text : device.texts())
            QVERIFY(text.text != kLengthError);
    }

    // The values next to the known range of 0 to 3, one on each side.
    void otherVariantPaintsOnlyBackground_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("4") << 4;
        QTest::newRow("-1") << -1;
    }

    // The twelve digits can be encoded, so the wrapper holds a symbol with columns, yet neither
    // bars nor a length message are painted for a variant outside 0 to 3.
    void otherVariantPaintsOnlyBackground()
    {
        QFETCH(int, variant);
        QScopedPointer<ZintWrapper> w(ean(variant, "590123412345"));
        w->fitToArea(300, 120);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(300, 120));
        QCOMPARE(device.rects().size(), 1);
        QCOMPARE(device.rects()[0].rect, QRectF(0, 0, 300, 120));
        QVERIFY(device.texts().isEmpty());
        // Their fitting rule is the linear one: the bars alone fill the width.
        QCOMPARE(w->moduleWidth() * w->columnCount(), 300.0);
    }

    void guardBars_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("showText");
        QTest::newRow("EAN-8") << 2 << QByteArray("9638507") << true;
        QTest::newRow("EAN-8 without text") << 2 << QByteArray("9638507") << false;
        QTest::newRow("EAN-13") << 3 << QByteArray("590123412345") << true;
        QTest::newRow("EAN-13 without text") << 3 << QByteArray("590123412345") << false;
    }

    // Compares the bars with a computed set and then, without text, compares a rendered image
    // pixel by pixel. The extension of 7 and the gap of 3 differ from the defaults, so a setting
    // that is not applied shows up.
    void guardBars()
    {
        QFETCH(int, variant);
        QFETCH(QByteArray, data);
        QFETCH(bool, showText);
        QScopedPointer<ZintWrapper> w(ean(variant, data));
        w->setShowText(showText);
        w->setGuardExtension(7);
        w->setTextGap(3);
        const QSizeF area(345, 140);
        w->fitToArea(area.width(), area.height());
        RecordingDevice device;
        renderOn(*w, device, area);
        // The expected bars are computed from the wrapper's present module width and bar height,
        // so this has to come after fitToArea().
        const QString mismatch = rectsMismatch(
            device.rects(), 1, expectedEanUpcBars(*w, variant == 2 ? EanUpc::Ean8 : EanUpc::Ean13));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The bars and their margins fill the width; without text the guards end at the bottom.
        checkEanUpcFrame(device, area, 7, showText);
        if (!showText) {
            // At whole pixels a module, joined and snapped as a barcode paints them, the bars
            // are filled on the pixel grid: the same bars.
            w->setFillStyle({true, true, nullptr});
            // Three pixels for each column and margin module: 3 * (95 + 20) = 345 for EAN-13 and 3
            // * (67 + 20) = 261 for EAN-8. This second fit replaces the module width and bar
            // height, so the bars are computed again below.
            const QImage painted = fitAndRender(*w, QSize(3 * (w->columnCount() + 20), 140));
            // The pixel comparison rests on this: at another width the edges could fall between
            // pixels.
            QCOMPARE(w->moduleWidth(), 3.0);
            // QImage takes images of different formats as unequal, so the format has to be that of
            // the rendered image. Only bars are drawn here, which is why this part runs without
            // text.
            QImage expected(painted.size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            for (const QRectF& bar :
                 expectedEanUpcBars(*w, variant == 2 ? EanUpc::Ean8 : EanUpc::Ean13))
                painter.fillRect(bar, Qt::black);
            // Painting on the image has to be finished before it is compared.
            painter.end();
            QCOMPARE(painted, expected);
        }
    }

    // 230 units over 95 + 20 modules give 2 units a module.
    void guardsReachIntoTheTextLine()
    {
        // With the defaults (extension 10, gap 0) the text line starts where the ordinary bars
        // end and ends at the area's bottom, and the guards reach 10 units into it.
        QScopedPointer<ZintWrapper> w(ean(3, "590123412345"));
        w->fitToArea(230, 100);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(230, 100));
        const BarRowLayout layout = barRowLayout(device);
        QCOMPARE(layout.lowest, layout.barsBottom + 10);
        // Text positions are compared within kTextGrid, while the bars above are compared
        // directly.
        QVERIFY(qAbs(layout.text.top() - layout.barsBottom) <= kTextGrid);
        QVERIFY(qAbs(layout.text.bottom() - 100) <= kTextGrid);
        QVERIFY(layout.lowest < layout.text.bottom());
    }

    void fitWithTextInALowArea_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<double>("gap");
        QTest::newRow("EAN-8, gap") << 2 << 2.0;
        QTest::newRow("EAN-13") << 3 << 0.0;
    }

    void fitWithTextInALowArea()
    {
        QFETCH(int, variant);
        QFETCH(double, gap);
        QScopedPointer<ZintWrapper> w(ean(variant, variant == 2 ? "9638507" : "590123412345"));
        w->setTextGap(gap);
        checkFitInALowArea(*w, 174);
    }

    void textZones_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("marks");
        QTest::newRow("EAN-8") << 2 << false;
        QTest::newRow("EAN-8 with marks") << 2 << true;
        QTest::newRow("EAN-13") << 3 << false;
        QTest::newRow("EAN-13 with marks") << 3 << true;
    }

    void textZones()
    {
        QFETCH(int, variant);
        QFETCH(bool, marks);
        QScopedPointer<ZintWrapper> w(ean(variant, variant == 2 ? "9638507" : "590123412345"));
        w->setShowQuietZoneMarks(marks);
        w->setTextGap(4);
        w->setForegroundColor(Qt::darkBlue);
        w->fitToArea(460, 150);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(460, 150));

        const double m = w->moduleWidth();
        const QFont font = w->textFont();
        // The 4 is the text gap set above; the line starts that far below the ordinary bars, not
        // below the longer guards.
        const double top = w->barHeight() + 4;
        const double h = QFontMetricsF(font).height();
        // Left and width are in modules from the area's left edge, margin included, while top and
        // height are already in units. At 460 units an EAN-13 has m = 4, so zone(13, 43) starts at
        // 52 and is 172 wide.
        auto zone = [&](double left, double width) { return QRectF(left * m, top, width * m, h); };
        QVector<ExpectedText> expected;
        if (variant == 2) {
            // 10 modules of margin and 3 of guard lead to 13. Four digits of 7 modules take 28,
            // and the zone reaches one module into the centre guard, hence 29. The second zone
            // mirrors it and ends at 74, where the right guard begins.
            expected = {{"9638", zone(13, 29), Qt::AlignCenter, font},
                        {"5074", zone(45, 29), Qt::AlignCenter, font}};
            if (marks)
                expected += {{"<", zone(0, 10), Qt::AlignLeft, font},
                             {">", zone(77, 10), Qt::AlignRight, font}};
        } else {
            // The first digit stands in the left margin, so no "<" mark is expected there and the
            // marks add just the ">" on the right. Six digits of 7 modules and one module of the
            // centre guard make 43.
            expected = {{"5", zone(0, 10), Qt::AlignLeft, font},
                        {"901234", zone(13, 43), Qt::AlignCenter, font},
                        {"123457", zone(59, 43), Qt::AlignCenter, font}};
            if (marks)
                expected += {{">", zone(105, 10), Qt::AlignRight, font}};
        }
        const QString mismatch = textsMismatch(device.texts(), expected);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (const RecordedText& text : device.texts())
            QCOMPARE(text.color, QColor(Qt::darkBlue));
    }

    void textMarginsFollowTheTextSettingsOfAHeldSymbol_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("variant");
        QTest::newRow("EAN-13") << QByteArray("400638133393") << int(Ean13);
        QTest::newRow("EAN-8") << QByteArray("9031101") << int(Ean8);
    }

    void textMarginsFollowTheTextSettingsOfAHeldSymbol()
    {
        // The margins widened for the texts, worked out once for a symbol, follow each change of
        // the text settings while the symbol is held, as a fresh encode gives them.
        QFETCH(QByteArray, digits);
        QFETCH(int, variant);
        // Makes the same starting point for the held wrapper and for each fresh one, so that
        // differences can come only from the hold. 7 modules of 1.5 make the margin of 10.5 used
        // in the last check.
        const auto widened = [&] {
            auto* w = ean(variant, digits);
            w->setEanUpcMargins({7, 7, true});
            w->setModuleWidth(1.5);
            return w;
        };
        QScopedPointer<ZintWrapper> held(widened());
        // Encoded before the hold, so that there is a symbol to keep.
        QVERIFY(held->encode());
        held->setNeedsEncode(false);
        // Each change adds to the ones before it.
        std::vector<std::function<void(ZintWrapper*)>> changes;
        // Applies one change to the held wrapper, then replays all changes so far on a fresh
        // wrapper and compares the four margins. A failing check returns from this lambda, not
        // from the test, so later changes are still tried.
        const auto compare = [&](const std::function<void(ZintWrapper*)>& change) {
            change(held.data());
            changes.push_back(change);
            QScopedPointer<ZintWrapper> fresh(widened());
            // Replayed before encode(), so the fresh margins are worked out with the final
            // settings.
            for (const auto& made : changes)
                made(fresh.data());
            QVERIFY(fresh->encode());
            const eanupc::Margins h = held->eanUpcMargins();
            const eanupc::Margins f = fresh->eanUpcMargins();
            QCOMPARE(h.zoneLeft, f.zoneLeft);
            QCOMPARE(h.zoneRight, f.zoneRight);
            QCOMPARE(h.left, f.left);
            QCOMPARE(h.right, f.right);
        };
        QFont large = held->textFont();
        large.setPixelSize(60);
        // An empty change compares the starting state, before a text setting has been touched.
        compare([](ZintWrapper*) {});
        // The font is captured by reference and read again in each later replay, so it has to keep
        // its value until the last compare().
        compare([&](ZintWrapper* w) { w->setTextFont(large); });
        compare([](ZintWrapper* w) { w->setShowQuietZoneMarks(true); });
        // Hiding the text and showing it again tests both directions: the margins must also return
        // to the widened state.
        compare([](ZintWrapper* w) { w->setShowText(false); });
        compare([](ZintWrapper* w) { w->setShowText(true); });
        // The large texts and marks are wider than the standard margin.
        QVERIFY(held->eanUpcMargins().zoneLeft > 7 * 1.5);
    }

    void addOnIsALinearSymbol()
    {
        // Bars from barsOffset, no margin and no guards, under a text line wider than them.
        QScopedPointer<ZintWrapper> w(ean(0, "42"));
        w->fitToArea(60, 80);
        QCOMPARE(w->moduleWidth() * w->columnCount(), 60.0);
        // Set after the fit, which chooses a module width itself. The 20 columns are now 10 units
        // wide, less than the text, so the bars have to be moved right.
        w->setModuleWidth(0.5);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(60, 80));
        const double textW = QFontMetricsF(w->textFont()).horizontalAdvance(QStringLiteral("42"));
        // Half of the width the text has beyond the bars: a text of 16 units over bars of 10 would
        // give 3.
        const double offset = (textW - w->columnCount() * 0.5) / 2;
        QVERIFY(offset > 0);
        QCOMPARE(ZintWrapperTestAccess::barsOffset(*w), offset);
        QVector<QRectF> bars;
        for (int c = 0; c < w->columnCount(); ++c) {
            // One rectangle for each dark module; neighbours are not joined here.
            if (w->isModuleSet(0, c))
                bars.append(QRectF(offset + c * 0.5, 0, 0.5, w->barHeight()));
        }
        const QString mismatch = rectsMismatch(device.rects(), 1, bars);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(device.texts().size(), 1);
        QCOMPARE(device.texts()[0].text, QStringLiteral("42"));
    }

    // Three digits are too many for EAN-2, so the message replaces the symbol. The offset is still
    // worked out from the narrow bars, which the small module width keeps below the width of the
    // text.
    void lengthErrorStillCentresBars()
    {
        QScopedPointer<ZintWrapper> w(ean(0, "421"));
        w->fitToArea(100, 80);
        w->setModuleWidth(0.25);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(100, 80));
        QVERIFY(ZintWrapperTestAccess::barsOffset(*w) > 0);
        QCOMPARE(device.texts().size(), 1);
        QCOMPARE(device.texts()[0].text, kLengthError);
    }
};

QTEST_MAIN(TestEan)
#include "tst_ean.moc"
