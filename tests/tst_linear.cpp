// SPDX-License-Identifier: BSD-3-Clause
#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QtTest>
#include <zint.h>

namespace
{

// Indices of the dark modules from left to right. Row 0 is enough because a linear symbol has the
// same modules over its whole height.
QVector<int> darkColumns(ZintWrapper& w)
{
    QVector<int> columns;
    const int count = w.columnCount();
    for (int c = 0; c < count; ++c) {
        if (w.isModuleSet(0, c))
            columns.append(c);
    }
    return columns;
}

// The caller owns the returned wrapper; the tests put it into a QScopedPointer at once. Nothing is
// fitted yet, so text and gap settings can still be made before fitToArea().
ZintWrapper* code128(const QByteArray& data)
{
    auto* w = new ZintWrapper;
    w->setSymbology(BARCODE_CODE128);
    w->setData(data);
    return w;
}

} // namespace

class TestLinear : public QObject
{
    Q_OBJECT

private slots:
    // Crosses each symbology with each of the four areas, so the 11 rows below become 44 tests,
    // with names such as "Code 39 2px 80".
    void roundTrip_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("perModule");
        QTest::addColumn<int>("height");
        // Area widths follow from pixels per module, so that each symbol gets readable modules.
        const QList<QPair<double, int>> areas{{2.0, 80}, {3.0, 200}, {4.5, 120}, {5.75, 60}};
        struct Row {
            const char* name;
            int symbology;
            QByteArray data;
            int option;
            QString expected;
        };
        // The last field is what the reader reports, which can differ from the input. Code 39 with
        // check digit: A, B, C, 1, 2, 3 count 10 + 11 + 12 + 1 + 2 + 3 = 39, the value of "$".
        // EAN-14 gains the AI 01 and the check digit 1. HIBC gains a leading "+" and a check
        // character: the values sum to 145, and 145 mod 43 is 16, a "G".
        const QList<Row> rows{
            {"Interleaved 2 of 5", BARCODE_C25INTER, "1234567890", 0, "1234567890"},
            {"Code 39", BARCODE_CODE39, "VARNEL-39", 0, "VARNEL-39"},
            {"Code 39 with check digit", BARCODE_CODE39, "ABC123", 1, "ABC123$"},
            {"Code 128", BARCODE_CODE128, "Hello, World 128", 0, "Hello, World 128"},
            {"Code 128 subset B", BARCODE_CODE128B, "Subset b 60", 0, "Subset b 60"},
            {"GS1-128", BARCODE_EAN128, "[01]12345678901231[10]ABC123", 0,
             "011234567890123110ABC123"},
            {"EAN-14", BARCODE_EAN14, "1234567890123", 0, "0112345678901231"},
            {"DataBar", BARCODE_RSS14, "1234567890123", 0, "12345678901231"},
            {"DataBar Expanded", BARCODE_RSS_EXP, "[01]12345678901231[3103]001234", 0,
             "(01)12345678901231(3103)001234"},
            {"HIBC 128", BARCODE_HIBC_128, "A123BJC5D6E71", 0, "+A123BJC5D6E71G"},
            {"HIBC 39", BARCODE_HIBC_39, "A123BJC5D6E71", 0, "+A123BJC5D6E71G"},
        };
        for (const Row& row : rows) {
            for (const auto& area : areas) {
                QTest::addRow("%s %gpx %d", row.name, area.first, area.second)
                    << row.symbology << row.data << row.option << row.expected << area.first
                    << area.second;
            }
        }
    }

    void roundTrip()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(int, option);
        QFETCH(QString, expected);
        QFETCH(double, perModule);
        QFETCH(int, height);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        // Called for all symbologies, but only one Code 39 row passes anything other than 0.
        w.setCode39CheckDigit(option);
        // The column count depends on the symbology, the data and the check digit, so these have
        // to be set first. QSize holds whole pixels, hence the rounding up: 101 columns at 5.75
        // give 580.75 and so 581.
        const QSize area(qCeil(w.columnCount() * perModule), height);
        const QImage image = onWhiteCanvas(fitAndRender(w, area), 40);
        const Decoded decoded = readWithZxing(image);
        // Separates the two ways to get no text: the symbol could not be encoded, or it was
        // painted but not recognised.
        QVERIFY2(decoded.found(), qPrintable(w.hasError() ? "encode failed" : "nothing read"));
        QCOMPARE(decoded.text, expected);
    }

    void fitRules_data()
    {
        QTest::addColumn<bool>("showText");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("gap");
        // Which width the bars take: the area's ("area") or the text's ("text").
        QTest::addColumn<QString>("barsAs");
        // Which bar height results: "area" (all of it), "rest" (below the text) or "module".
        QTest::addColumn<QString>("heightAs");
        QTest::newRow("text off") << false << 400.0 << 80.0 << 0.0 << "area"
                                  << "area";
        // Without text there is no minimum to respect: the bars fill even this area, with modules
        // far narrower than a pixel.
        QTest::newRow("text off, tiny area") << false << 3.0 << 2.0 << 0.0 << "area"
                                             << "area";
        QTest::newRow("text narrower") << true << 400.0 << 80.0 << 0.0 << "area"
                                       << "rest";
        QTest::newRow("text narrower, gap") << true << 400.0 << 80.0 << 6.5 << "area"
                                            << "rest";
        // 20 is narrower than the text line, so the bars grow beyond the area to the width of the
        // text.
        QTest::newRow("text wider") << true << 20.0 << 80.0 << 0.0 << "text"
                                    << "rest";
        QTest::newRow("area too low") << true << 400.0 << 10.0 << 0.0 << "area"
                                      << "module";
        // The gap takes 25 of the 30, and the 5 left over cannot hold the text line, let alone
        // bars above it.
        QTest::newRow("area too low for gap") << true << 400.0 << 30.0 << 25.0 << "area"
                                              << "module";
    }

    void fitRules()
    {
        // What the fit promises, seen in the painting: the bars span the area's width unless the
        // text is wider, when they span the text; below them at the gap the text line ends at
        // the area's bottom, unless that leaves the bars less than one module high.
        QFETCH(bool, showText);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, gap);
        QFETCH(QString, barsAs);
        QFETCH(QString, heightAs);
        QScopedPointer<ZintWrapper> w(code128("Fit 128"));
        w->setShowText(showText);
        w->setTextGap(gap);
        // The fit has to follow setShowText() and setTextGap(), since both decide how much height
        // is left for the bars.
        w->fitToArea(width, height);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(width, height));
        const QRectF bars = paintedBounds(device);
        QCOMPARE(device.texts().size(), showText ? 1 : 0);
        // Without text the list is empty and first() must not be called on it; the empty box is
        // then not used, as those rows compare with the area only.
        const QRectF text = showText ? textBox(device.texts().first()) : QRectF();
        // QCOMPARE allows doubles a relative difference only, so against 0.0 the value has to be
        // exactly 0.
        QCOMPARE(bars.top(), 0.0);
        QCOMPARE(bars.width(), barsAs == "area" ? width : text.width());
        if (heightAs == "area") {
            QCOMPARE(bars.bottom(), height);
        } else if (heightAs == "rest") {
            // Text boxes are compared with a tolerance, unlike the bars. With height 80 and gap
            // 6.5 the bars get 73.5 less the height of the text line.
            QVERIFY(qAbs(text.top() - (bars.bottom() + gap)) <= kTextTolerance);
            QVERIFY(qAbs(text.bottom() - height) <= kTextTolerance);
        } else {
            // The bars keep one module of height rather than vanish, and the text line therefore
            // runs past the bottom of the area.
            QCOMPARE(bars.height(), w->moduleWidth());
            QVERIFY(text.bottom() > height);
        }
    }

    // The border between the "rest" and "module" cases of fitRules(). The gap is set before the
    // check because it takes part in the height.
    void areaExactlyTextAndOneModuleHigh()
    {
        QScopedPointer<ZintWrapper> w(code128("Edge"));
        w->setTextGap(2);
        checkFitInALowArea(*w, 400);
    }

    void negativeAreaFitsLikePositive()
    {
        QScopedPointer<ZintWrapper> w(code128("Sign"));
        // The negative size comes first: a fit that ignored it would leave the wrapper's earlier
        // sizes in m and b, and the comparison with the positive fit would show it.
        w->fitToArea(-300, -90);
        // Kept in locals because the second fit overwrites both values.
        const double m = w->moduleWidth();
        const double b = w->barHeight();
        w->fitToArea(300, 90);
        QCOMPARE(w->moduleWidth(), m);
        QCOMPARE(w->barHeight(), b);
    }

    void paintedLayout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("callerModule"); // 0: keep the fitted module width
        QTest::addColumn<double>("gap");
        QTest::newRow("text narrower") << 500.0 << 0.0 << 0.0;
        QTest::newRow("text narrower, gap") << 500.0 << 0.0 << 4.0;
        QTest::newRow("text wider than area") << 30.0 << 0.0 << 0.0;
        // Ten characters take about 145 modules in Code 128, so at 0.25 the bars are some 36 wide,
        // less than the text below them. This makes the bars the part that is centred.
        QTest::newRow("caller's bars narrower than text") << 500.0 << 0.25 << 3.0;
    }

    void paintedLayout()
    {
        // Bars one module each from barsOffset, the text line placed as Qt lays out its zone.
        QFETCH(double, width);
        QFETCH(double, callerModule);
        QFETCH(double, gap);
        const QString text = QStringLiteral("Layout 128");
        QScopedPointer<ZintWrapper> w(code128(text.toUtf8()));
        w->setTextGap(gap);
        w->fitToArea(width, 120);
        // Has to come after fitToArea(), which sets the module width itself and would overwrite
        // the caller's.
        if (callerModule > 0)
            w->setModuleWidth(callerModule);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(width, 120));

        // The wider of bars and text starts at x = 0, the other is centred on it, one gap apart.
        const QRectF bars = paintedBounds(device);
        QCOMPARE(device.texts().size(), 1);
        const RecordedText& drawn = device.texts()[0];
        QCOMPARE(drawn.text, text);
        QCOMPARE(drawn.font.toString(), w->textFont().toString());
        // Returns an empty string when the text line is where it should be, otherwise a
        // description that serves as the failure message.
        const QString off = textLineMismatch(drawn, bars, gap);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        const QRectF box = textBox(drawn);
        QVERIFY(qAbs(bars.center().x() - box.center().x()) <= kTextGrid);
        // Whichever of the two is wider has the smaller left edge, so the minimum has to be 0 in
        // all rows.
        QVERIFY(qAbs(qMin(bars.left(), box.left())) <= kTextGrid);
        // The offset the wrapper computes has to be the one it paints with; the test access class
        // reaches it.
        QCOMPARE(ZintWrapperTestAccess::barsOffset(*w), bars.left());

        // Each dark module its own bar, one module wide, across the bars' height.
        const double m = w->moduleWidth();
        QVector<QRectF> expected;
        // Each position is computed from the column index, not added up bar by bar, so rounding
        // errors do not accumulate. Neighbouring dark modules stay separate rectangles: columns 0
        // and 1 give two bars, not one of double width.
        for (int c : darkColumns(*w))
            expected.append(QRectF(bars.left() + c * m, 0, m, w->barHeight()));
        compareModules(device, expected);
    }

    void withoutTextOnlyBarsAcrossTheArea()
    {
        QScopedPointer<ZintWrapper> w(code128("No text"));
        w->setShowText(false);
        w->fitToArea(360, 70);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(360, 70));
        QVERIFY(device.texts().isEmpty());
        QCOMPARE(ZintWrapperTestAccess::barsOffset(*w), 0.0);
        // Index 1 is taken as the first bar, so one other rectangle is expected before it. Code
        // 128 begins and ends with a dark module, which is why the first and last bars must touch
        // the area's edges.
        QCOMPARE(device.rects()[1].rect.left(), 0.0);
        QCOMPARE(device.rects().last().rect.right(), 360.0);
        QCOMPARE(device.rects().last().rect.bottom(), 70.0);
    }

    void textLineLeavesPainterStateAlone_data()
    {
        QTest::addColumn<bool>("showText");
        QTest::newRow("text on") << true;
        QTest::newRow("text off") << false;
    }

    // paintTextLine() gets the caller's own painter, so the pen and font it needs must not remain
    // set afterwards. With text off nothing may be drawn or changed either.
    void textLineLeavesPainterStateAlone()
    {
        QFETCH(bool, showText);
        QScopedPointer<ZintWrapper> w(code128("State"));
        w->setShowText(showText);
        w->setForegroundColor(Qt::magenta);
        w->fitToArea(300, 80);
        // The text line is painted directly here, so the encoding is done and checked beforehand.
        QVERIFY(w->encode());
        RecordingDevice device;
        // Declared after the device, so the painter is destroyed first and never outlives what it
        // paints on.
        QPainter painter(&device);
        // Pen and font are unlike the wrapper's magenta foreground and its text font, so that a
        // leftover setting is noticed.
        const QPen pen(Qt::cyan, 3);
        const QFont font(QStringLiteral("Liberation Mono"), 7);
        painter.setPen(pen);
        painter.setFont(font);
        w->paintTextLine(&painter, 0, w->barHeight());
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.font().toString(), font.toString());
        QCOMPARE(device.texts().size(), showText ? 1 : 0);
        // Magenta proves that the text takes the foreground colour and not the cyan of the
        // caller's pen.
        if (showText)
            QCOMPARE(device.texts()[0].color, QColor(Qt::magenta));
    }
};

// Fonts and text layout need a GUI application, so the variant without one would not do here.
QTEST_MAIN(TestLinear)
#include "tst_linear.moc"
