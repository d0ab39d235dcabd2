// SPDX-License-Identifier: BSD-3-Clause
// Stacked symbols: the PDF417 family and the stacked GS1 DataBar symbols.

#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include <zint.h>

namespace
{

// Checks how ZintWrapper fits and paints symbols made of several rows. Each test sets a symbology
// and data, calls fitToArea and then render, and judges the result in one of two ways: the painted
// image is read back by zxing or zbar, or the rectangles recorded by a device are compared with
// ones computed from the wrapper's own matrix. The expected rows come from two rules: PDF417 rows
// are a ratio times the module width, while DataBar separators are one module high and the rows of
// bars share the rest. Some tests plant a text or an old shift before painting to see whether
// render uses or drops it.
const QByteArray kDataBar = "1234567890123";
const QByteArray kExpanded = "[01]12345678901231[10]ABC123";
const QByteArray kExpandedLong = "[01]12345678901231[10]ABC123[21]XYZ98765";
// The GTIN of kDataBar with its check digit 1, planted as the symbol's text by the tests that look
// for a text line or its absence.
const QByteArray kHumanReadable = "(01)12345678901231";

void setUp(ZintWrapper& w, int symbology, const QByteArray& data)
{
    w.setSymbology(symbology);
    w.setData(data);
}

// Encodes once and keeps that symbol, so that a test can touch it before painting.
void freeze(ZintWrapper& w)
{
    // Cleared so that painting keeps the symbol encoded here, along with whatever the test has
    // planted in it. Symbology and data must therefore be set before this call.
    w.setNeedsEncode(false);
    // QVERIFY returns from this helper only: a failure is recorded, but the calling test runs on.
    QVERIFY(w.encode());
}

QImage paintImage(ZintWrapper& w, int width, int height)
{
    w.fitToArea(width, height);
    QImage image(width, height, QImage::Format_RGB32);
    // Red shows up wherever render leaves the area unpainted.
    image.fill(Qt::red);
    QPainter painter(&image);
    w.render(&painter, QRectF(0, 0, width, height));
    return image;
}

// Every dark module of the matrix as a rectangle, row by row, with the rows' tops and heights.
QVector<QRectF> expectedModules(ZintWrapper& w, const QVector<double>& tops,
                                const QVector<double>& heights, double left = 0)
{
    // Read from the wrapper as it stands, so the fit must come first. At 2 units a module, column
    // 5 starts at left + 10. Both vectors need an entry for each row.
    const double m = w.moduleWidth();
    QVector<QRectF> rects;
    for (int r = 0; r < w.rowCount(); ++r)
        for (int c = 0; c < w.columnCount(); ++c)
            if (w.isModuleSet(r, c))
                rects << QRectF(left + c * m, tops[r], m, heights[r]);
    return rects;
}

// What was filled after the background.
QVector<QRectF> paintedModules(const RecordingDevice& device)
{
    QVector<QRectF> rects;
    // The first rectangle is the background. A device with nothing recorded, or the background
    // alone, gives an empty list.
    for (int i = 1; i < device.rects().size(); ++i)
        rects << device.rects()[i].rect;
    return rects;
}

// Row tops and heights of a DataBar symbol whose rows of bars are those isBarRow names.
void dataBarRows(int rows, double bar, double m, bool (*isBarRow)(int), QVector<double>& tops,
                 QVector<double>& heights)
{
    // Each row starts where the one before it ends. Three rows with bars 33 high and a module of 3
    // give tops 0, 33 and 36 and an end at 69. The results are appended, so callers pass empty
    // vectors.
    double y = 0;
    for (int r = 0; r < rows; ++r) {
        tops << y;
        heights << (isBarRow(r) ? bar : m);
        y += heights.last();
    }
}

// For the three rows of DataBar Stacked: bars, one separator, bars.
bool stackedBarRow(int r)
{
    return r == 0 || r == 2;
}

// Three separator rows lie between two rows of bars: 5 rows have bars at 0 and 4, 9 rows at 0, 4
// and 8, and 13 rows at 0, 4, 8 and 12.
bool multiRowBarRow(int r)
{
    return r % 4 == 0;
}

} // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row added there. Every run builds its own wrapper, so no setting carries over.
class TestStacked : public QObject
{
    Q_OBJECT

private slots:
    // For PDF417 rowPx is three times modulePx, so that width and height ask for the same scale.
    // For DataBar it is only an average: 3 rows at 20 give 60 pixels, of which the separator takes
    // 3 and each row of bars 28.5.
    void roundTrip_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("zbar");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("modulePx");
        QTest::addColumn<int>("rowPx"); // area height per row of the matrix
        QTest::newRow("PDF417") << int(BARCODE_PDF417) << QByteArray("Hello, PDF417! 0123456789")
                                << false << QStringLiteral("Hello, PDF417! 0123456789") << 2 << 6;
        QTest::newRow("PDF417 ratio rows") << int(BARCODE_PDF417) << QByteArray("stacked rows")
                                           << false << QStringLiteral("stacked rows") << 3 << 9;
        QTest::newRow("truncated PDF417") << int(BARCODE_PDF417TRUNC) << QByteArray("Truncated 417")
                                          << false << QStringLiteral("Truncated 417") << 2 << 6;
        // zxing leaves out the "01" of the GTIN, zbar keeps it.
        QTest::newRow("DataBar Stacked") << int(BARCODE_RSS14STACK) << kDataBar << false
                                         << QStringLiteral("12345678901231") << 3 << 20;
        QTest::newRow("DataBar Stacked, zbar") << int(BARCODE_RSS14STACK) << kDataBar << true
                                               << QStringLiteral("0112345678901231") << 3 << 20;
        QTest::newRow("Stacked Omni") << int(BARCODE_RSS14STACK_OMNI) << kDataBar << false
                                      << QStringLiteral("12345678901231") << 3 << 20;
        QTest::newRow("Stacked Omni, zbar") << int(BARCODE_RSS14STACK_OMNI) << kDataBar << true
                                            << QStringLiteral("0112345678901231") << 3 << 20;
        QTest::newRow("Expanded Stacked")
            << int(BARCODE_RSS_EXPSTACK) << kExpanded << false
            << QStringLiteral("(01)12345678901231(10)ABC123") << 3 << 20;
        QTest::newRow("Expanded Stacked, 4 rows of bars")
            << int(BARCODE_RSS_EXPSTACK) << kExpandedLong << false
            << QStringLiteral("(01)12345678901231(10)ABC123(21)XYZ98765") << 2 << 16;
    }

    void roundTrip()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(bool, zbar);
        QFETCH(QString, expected);
        QFETCH(int, modulePx);
        QFETCH(int, rowPx);
        ZintWrapper w;
        setUp(w, symbology, data);
        const QImage image = paintImage(w, w.columnCount() * modulePx, w.rowCount() * rowPx);
        // Makes sure that the area led to the whole-pixel module meant for the readers; a PDF417
        // area too high for its width would have given a larger one.
        QCOMPARE(w.moduleWidth(), double(modulePx));
        // The painted area is exactly as wide as the symbol's columns, so the light margin that
        // readers need has to be added around it.
        const QImage canvas = onWhiteCanvas(image, 30);
        const Decoded decoded = zbar ? readWithZbar(canvas) : readWithZxing(canvas);
        QVERIFY2(decoded.found(), "nothing read");
        QCOMPARE(decoded.text, expected);
    }

    // The module widths are whole numbers or halves, which a double holds exactly, so the expected
    // edges carry no rounding.
    void pdf417RowsAreRatioHigh_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<double>("module");
        QTest::newRow("PDF417") << int(BARCODE_PDF417) << QByteArray("rows of three") << 3 << 2.0;
        QTest::newRow("PDF417 ratio 5") << int(BARCODE_PDF417) << QByteArray("five") << 5 << 1.5;
        QTest::newRow("truncated, ratio 2")
            << int(BARCODE_PDF417TRUNC) << QByteArray("two") << 2 << 3.0;
        QTest::newRow("MicroPDF417") << int(BARCODE_MICROPDF417) << QByteArray("micro") << 3 << 2.5;
        QTest::newRow("HIBC PDF417")
            << int(BARCODE_HIBC_PDF) << QByteArray("A123BJC5D6E71") << 4 << 2.0;
        QTest::newRow("HIBC MicroPDF417")
            << int(BARCODE_HIBC_MICPDF) << QByteArray("A123BJC5D6E71") << 3 << 1.0;
    }

    void pdf417RowsAreRatioHigh()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(int, ratio);
        QFETCH(double, module);
        ZintWrapper w;
        setUp(w, symbology, data);
        // Set before the fit, which divides the area's height by it to find the module.
        w.setRowHeightRatio(ratio);
        // Turned on to show that this family draws no text even when asked; the last check relies
        // on it.
        w.setShowText(true);
        const int rows = w.rowCount();
        const int columns = w.columnCount();
        // A symbol of a single row would show nothing about how rows are stacked.
        QVERIFY(rows > 1);
        // An area of exactly the symbol's proportions.
        const QRectF area(0, 0, columns * module, rows * ratio * module);
        w.fitToArea(area.width(), area.height());
        QCOMPARE(w.moduleWidth(), module);
        // With ratio 5 and a module of 1.5, each row is 7.5 high.
        QCOMPARE(w.barHeight(), module * ratio);
        RecordingDevice device;
        renderOn(w, device, area);
        QVector<double> tops, heights;
        for (int r = 0; r < rows; ++r) {
            tops << r * ratio * module;
            heights << ratio * module;
        }
        compareModules(device, expectedModules(w, tops, heights));
        QVERIFY(device.texts().isEmpty());
    }

    void pdf417RowHeightFollowsTheRatioNotTheBarHeight()
    {
        ZintWrapper w;
        setUp(w, BARCODE_PDF417, "ratio after the fit");
        const int rows = w.rowCount();
        // Both directions ask for the same module: 2 from the width, and 6 / 3 = 2 from the height
        // at the default ratio of 3.
        w.fitToArea(w.columnCount() * 2, rows * 6);
        QCOMPARE(w.barHeight(), 6.0);
        w.setRowHeightRatio(4);
        // Neither this 50 nor the 6 from the fit may reach the painting: render works out the row
        // height from the current ratio and module, 4 * 2 = 8.
        w.setBarHeight(50);
        RecordingDevice device;
        // This rectangle is not the fitted area; the module stays 2 because render does not fit
        // again.
        renderOn(w, device, QRectF(0, 0, 100, 100));
        QVector<double> tops, heights;
        for (int r = 0; r < rows; ++r) {
            tops << r * 8.0;
            heights << 8.0;
        }
        compareModules(device, expectedModules(w, tops, heights));
    }

    // The two scales are the modules that the width and the height would each ask for, and the
    // expected module is the larger. A height scale of 5 against a width scale of 2 gives 5, so
    // the symbol runs past the area's right edge.
    void pdf417FitTakesTheLargerScale_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<double>("widthScale"); // area width in module widths of 1 unit, per column
        QTest::addColumn<double>("heightScale"); // area height per row and ratio unit
        QTest::addColumn<double>("module");
        QTest::newRow("exact") << 3 << 2.0 << 2.0 << 2.0;
        QTest::newRow("wider than the symbol") << 3 << 4.0 << 2.0 << 4.0;
        QTest::newRow("taller than the symbol") << 3 << 2.0 << 5.0 << 5.0;
        QTest::newRow("ratio 2, taller") << 2 << 1.0 << 3.0 << 3.0;
        QTest::newRow("flat area") << 3 << 2.0 << 0.0 << 2.0;
        // Rows of no height cannot be scaled to the area's height: the width decides.
        QTest::newRow("ratio 0") << 0 << 2.0 << 7.0 << 2.0;
    }

    void pdf417FitTakesTheLargerScale()
    {
        QFETCH(int, ratio);
        QFETCH(double, widthScale);
        QFETCH(double, heightScale);
        QFETCH(double, module);
        ZintWrapper w;
        setUp(w, BARCODE_PDF417, "fit me");
        w.setRowHeightRatio(ratio);
        const int rows = w.rowCount();
        const double width = w.columnCount() * widthScale;
        // At ratio 0 the factor is held at 1, so that the area still has a height, 7 per row, for
        // the fit to ignore.
        const double height = rows * qMax(ratio, 1) * heightScale;
        w.fitToArea(width, height);
        QCOMPARE(w.moduleWidth(), module);
        QCOMPARE(w.barHeight(), module * ratio);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, width, height));
        const QVector<QRectF> painted = paintedModules(device);
        QVERIFY(!painted.isEmpty());
        QRectF extent;
        // Rows of no height still count here: a QRectF union leaves out only rectangles whose
        // width and height are both zero.
        for (const QRectF& rect : painted)
            extent |= rect;
        // The last column is dark because PDF417 rows end in a bar, so the painted extent reaches
        // the full width of the columns, whether or not that lies inside the area.
        QCOMPARE(extent.right(), w.columnCount() * module);
    }

    // The bar height is half of what the separator leaves: (69 - 3) / 2 = 33, (40 - 1.5) / 2 =
    // 19.25 and (2 - 2) / 2 = 0.
    void dataBarStackedFit_data()
    {
        QTest::addColumn<double>("module");
        QTest::addColumn<double>("height");
        QTest::newRow("whole modules") << 3.0 << 69.0;
        QTest::newRow("fractional") << 1.5 << 40.0;
        QTest::newRow("one module high: bars of no height") << 2.0 << 2.0;
    }

    void dataBarStackedFit()
    {
        // The columns fill the width; two equal rows of bars and a separator one module high
        // fill the height.
        QFETCH(double, module);
        QFETCH(double, height);
        ZintWrapper w;
        setUp(w, BARCODE_RSS14STACK, kDataBar);
        // stackedBarRow and the index 2 used below hold only for three rows.
        QCOMPARE(w.rowCount(), 3);
        const double width = w.columnCount() * module;
        w.fitToArea(width, height);
        QCOMPARE(w.moduleWidth(), module);
        // A shift left by an earlier symbol must not move these bars.
        ZintWrapperTestAccess::setBarsOffset(w, 17);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, width, height));
        // render has set the shift back to 0, as no text line calls for one.
        QCOMPARE(ZintWrapperTestAccess::barsOffset(w), 0.0);
        QVector<double> tops, heights;
        dataBarRows(3, w.barHeight(), module, stackedBarRow, tops, heights);
        compareModules(device, expectedModules(w, tops, heights));
        QVERIFY(w.barHeight() >= 0);
        QCOMPARE(tops[2] + heights[2], height); // the rows end at the area's bottom
    }

    void dataBarStackedTextLine_data()
    {
        QTest::addColumn<bool>("showText");
        QTest::addColumn<double>("module");
        QTest::addColumn<double>("gap");
        QTest::newRow("bars wider than the text") << true << 4.0 << 0.0;
        QTest::newRow("bars wider, with a gap") << true << 4.0 << 5.5;
        QTest::newRow("text wider than the bars") << true << 1.0 << 2.0;
        QTest::newRow("no text") << false << 1.0 << 2.0;
    }

    void dataBarStackedTextLine()
    {
        QFETCH(bool, showText);
        QFETCH(double, module);
        QFETCH(double, gap);
        ZintWrapper w;
        setUp(w, BARCODE_RSS14STACK, kDataBar);
        w.setShowText(showText);
        w.setTextGap(gap);
        // Encoding comes before the text is planted, and the planted text then stays for the
        // painting.
        freeze(w);
        ZintWrapperTestAccess::setText(w, kHumanReadable);
        const int columns = w.columnCount();
        const double height = 61;
        w.fitToArea(columns * module, height);
        // A stale value that render must replace with its own, whether a text is drawn or not.
        ZintWrapperTestAccess::setBarsOffset(w, 17);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, columns * module, height));

        // The bars keep their rows; a text line wider than them starts at the origin with the
        // bars centred under it.
        const QString text = QString::fromLatin1(kHumanReadable);
        // Valid only after render, which works it out from the widths of the text and the bars.
        const double shift = ZintWrapperTestAccess::barsOffset(w);
        QVector<double> tops, heights;
        dataBarRows(3, w.barHeight(), module, stackedBarRow, tops, heights);
        compareModules(device, expectedModules(w, tops, heights, shift));
        const QRectF bars(shift, 0, columns * module, tops[2] + heights[2]);
        // The text takes nothing from the bars: they fill the fitted height of 61 alone, at a
        // module of 4 with (61 - 4) / 2 = 28.5 each.
        QCOMPARE(bars.bottom(), height);
        if (!showText) {
            QCOMPARE(shift, 0.0);
            QVERIFY(device.texts().isEmpty());
            return;
        }
        // The text line sits one gap below the fitted area, centred under the bars or, when wider,
        // starting at the origin with the bars centred under it.
        QCOMPARE(device.texts().size(), 1);
        const RecordedText& drawn = device.texts().first();
        QCOMPARE(drawn.text, text);
        const QString off = textLineMismatch(drawn, bars, gap);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        const QRectF box = textBox(drawn);
        // Bars 50 wide under a text 90 wide are shifted by 20, so both centres lie at 45. Bars 200
        // wide keep a shift of 0, and the same text starts at 55.
        QVERIFY(qAbs(bars.center().x() - box.center().x()) <= kTextGrid);
        // Whichever of the two is wider starts at the origin, so nothing lies left of it.
        QVERIFY(qAbs(qMin(bars.left(), box.left())) <= kTextGrid);
    }

    // Separators take three modules between neighbouring rows of bars. 5 rows at module 2 in 100
    // leave (100 - 6) / 2 = 47 for each row of bars; 13 rows in 150 leave (150 - 18) / 4 = 33. A
    // height of 6 goes wholly to the separators and leaves 0.
    void multiRowFit_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("module");
        QTest::addColumn<double>("height");
        QTest::newRow("Stacked Omni")
            << int(BARCODE_RSS14STACK_OMNI) << kDataBar << 5 << 2.0 << 100.0;
        QTest::newRow("Expanded Stacked, 9 rows")
            << int(BARCODE_RSS_EXPSTACK) << kExpanded << 9 << 1.5 << 130.0;
        QTest::newRow("Expanded Stacked, 13 rows")
            << int(BARCODE_RSS_EXPSTACK) << kExpandedLong << 13 << 2.0 << 150.0;
        QTest::newRow("only the separators fit")
            << int(BARCODE_RSS14STACK_OMNI) << kDataBar << 5 << 2.0 << 6.0;
    }

    void multiRowFit()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(int, rows);
        QFETCH(double, module);
        QFETCH(double, height);
        ZintWrapper w;
        setUp(w, symbology, data);
        // The expected layout rests on this count, so a different encoding fails here rather than
        // as a mass of wrong rectangles.
        QCOMPARE(w.rowCount(), rows);
        const double width = w.columnCount() * module;
        w.fitToArea(width, height);
        QCOMPARE(w.moduleWidth(), module);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, width, height));
        QVector<double> tops, heights;
        dataBarRows(rows, w.barHeight(), module, multiRowBarRow, tops, heights);
        compareModules(device, expectedModules(w, tops, heights));
        // The rows of bars, all barHeight high, share what the separators leave: the rows end at
        // the area's bottom.
        QVERIFY(w.barHeight() >= 0);
        // A tolerance is needed because shares such as 121 / 3 are not exact in a double and the
        // sum of the rows gathers rounding.
        QVERIFY(qAbs(tops.last() + heights.last() - height) < 1e-9);
    }

    void multiRowDrawsNoText_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("Stacked Omni") << int(BARCODE_RSS14STACK_OMNI) << kDataBar;
        QTest::newRow("Expanded Stacked") << int(BARCODE_RSS_EXPSTACK) << kExpanded;
    }

    // Text is switched on and planted, so its absence comes from the symbology and not from an
    // empty string. DataBar Stacked, with the same steps, does draw its line.
    void multiRowDrawsNoText()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        ZintWrapper w;
        setUp(w, symbology, data);
        w.setShowText(true);
        freeze(w);
        ZintWrapperTestAccess::setText(w, kHumanReadable);
        ZintWrapperTestAccess::setBarsOffset(w, 9);
        w.fitToArea(w.columnCount() * 2, 120);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 300, 120));
        QVERIFY(device.texts().isEmpty());
        // Nor is an earlier shift applied: the first dark module of row 0 is where it belongs.
        int first = 0;
        // Ends because row 0 is a row of bars and so has a dark module.
        while (!w.isModuleSet(0, first))
            ++first;
        // Index 0 is the background and index 1 the first module painted. With the module fitted
        // to 2, a first dark column of 1 belongs at 2; the stale shift would put it at 11.
        QCOMPARE(device.rects().at(1).rect.x(), first * 2.0);
    }

    void expandedStackedTakesTheColumnSetting()
    {
        ZintWrapper w;
        setUp(w, BARCODE_RSS_EXPSTACK, kExpandedLong);
        const int defaultRows = w.rowCount();
        w.setDatabarColumns(1);
        // The count follows the new setting without an explicit encode: fewer columns push the
        // same data into more rows.
        QVERIFY(w.rowCount() > defaultRows);
        // Columns and rows are asked for again here, since the symbol's width has changed along
        // with its height.
        const QImage image = paintImage(w, w.columnCount() * 3, w.rowCount() * 12);
        QCOMPARE(readWithZxing(onWhiteCanvas(image, 30)).text,
                 QStringLiteral("(01)12345678901231(10)ABC123(21)XYZ98765"));
    }
};

// Builds the application object that fonts and painting need. The moc output is included below it
// because the class is declared in a source file, not a header.
QTEST_MAIN(TestStacked)
#include "tst_stacked.moc"
