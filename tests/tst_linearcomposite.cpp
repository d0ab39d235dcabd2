// SPDX-License-Identifier: BSD-3-Clause
// Composite symbols on GS1-128 and GS1 DataBar bases.

#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include <cstring>
#include <zint.h>

namespace
{

const QByteArray kGs1Primary = "[01]12345678901231";
const QByteArray kDataBarPrimary = "1234567890123";
const QByteArray kComposite = "[21]A12345678";
// zxing 1.4 reads DataBar Expanded only with more than the GTIN in it.
const QByteArray kExpandedPrimary = "[01]12345678901231[10]ABC123";

void setUp(ZintWrapper& w, int symbology, const QByteArray& primary,
           const QByteArray& data = kComposite)
{
    w.setSymbology(symbology);
    w.setPrimaryMessage(primary);
    w.setData(data);
}

void freeze(ZintWrapper& w)
{
    w.setNeedsEncode(false);
    QVERIFY(w.encode());
}

// Row heights of a stacked composite in modules, the release's zero rows sharing what the
// fixed rows leave of the symbol's height.
QVector<double> releaseRowHeights(ZintWrapper& w)
{
    const zint_symbol* s = ZintWrapperTestAccess::symbol(w);
    double fixed = 0;
    int zero = 0;
    for (int r = 0; r < s->rows; ++r) {
        fixed += s->row_height[r];
        zero += s->row_height[r] == 0;
    }
    QVector<double> heights;
    for (int r = 0; r < s->rows; ++r) {
        const double shared = s->height > fixed ? (s->height - fixed) / zero : 0;
        heights << (s->row_height[r] > 0 ? s->row_height[r] : shared);
    }
    return heights;
}

// Every dark module of the matrix, row by row, with the rows' heights in drawing units.
QVector<QRectF> expectedModules(ZintWrapper& w, const QVector<double>& heights)
{
    const zint_symbol* s = ZintWrapperTestAccess::symbol(w);
    const double m = w.moduleWidth();
    QVector<QRectF> rects;
    double y = 0;
    for (int r = 0; r < s->rows; ++r) {
        for (int c = 0; c < s->width; ++c)
            if (w.isModuleSet(r, c))
                rects << QRectF(c * m, y, m, heights[r]);
        y += heights[r];
    }
    return rects;
}

// The heights of a composite on a linear base: composite rows, the separator, the linear row.
QVector<double> linearCompositeHeights(ZintWrapper& w)
{
    const int rows = ZintWrapperTestAccess::symbol(w)->rows;
    const double m = w.moduleWidth();
    QVector<double> heights(rows, w.compositeRowRatio() * m);
    if (rows >= 2)
        heights[rows - 2] = w.separatorRatio() * m;
    if (rows >= 1)
        heights[rows - 1] = w.barHeight();
    return heights;
}

// The human-readable line one gap under the linear row, centred under bars from the origin to
// barsWidth, or from the origin when it is the wider, in the wrapper's colour and font.
void checkTextLine(ZintWrapper& w, const RecordingDevice& device, double barsWidth, double y)
{
    QCOMPARE(device.texts().size(), 1);
    const RecordedText& drawn = device.texts().first();
    const QString off = textLineMismatch(drawn, QRectF(0, 0, barsWidth, y), w.textGap());
    QVERIFY2(off.isEmpty(), qPrintable(off));
    QCOMPARE(drawn.color, w.foregroundColor());
    QCOMPARE(drawn.font.pixelSize(), w.textFont().pixelSize());
}

// The bottom of the linear row, painted last.
double linearRowBottom(const RecordingDevice& device)
{
    return device.rects().last().rect.bottom();
}

} // namespace

class TestLinearComposite : public QObject
{
    Q_OBJECT

private slots:
    void linearComponentScans_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<int>("compositeType");
        QTest::addColumn<bool>("zbar");
        QTest::addColumn<QString>("expected");
        const QString digits = QStringLiteral("0112345678901231");
        const QString ais = QStringLiteral("(01)12345678901231(10)ABC123");
        QTest::newRow("GS1-128 CC-A")
            << int(BARCODE_EAN128_CC) << kGs1Primary << 1 << false << digits;
        QTest::newRow("GS1-128 CC-C, zbar")
            << int(BARCODE_EAN128_CC) << kGs1Primary << 3 << true << digits;
        // zxing 1.4 misreads the DataBar composites, zbar reads their linear part.
        QTest::newRow("DataBar") << int(BARCODE_RSS14_CC) << kDataBarPrimary << 0 << true << digits;
        QTest::newRow("DataBar CC-B")
            << int(BARCODE_RSS14_CC) << kDataBarPrimary << 2 << true << digits;
        QTest::newRow("Expanded") << int(BARCODE_RSS_EXP_CC) << kExpandedPrimary << 0 << false
                                  << ais;
        QTest::newRow("Expanded, zbar") << int(BARCODE_RSS_EXP_CC) << kExpandedPrimary << 0 << true
                                        << QStringLiteral("011234567890123110ABC123");
        QTest::newRow("Stacked") << int(BARCODE_RSS14STACK_CC) << kDataBarPrimary << 0 << true
                                 << digits;
        QTest::newRow("Stacked Omni")
            << int(BARCODE_RSS14_OMNI_CC) << kDataBarPrimary << 0 << true << digits;
        QTest::newRow("Expanded Stacked")
            << int(BARCODE_RSS_EXPSTACK_CC) << kExpandedPrimary << 0 << false << ais;
        QTest::newRow("Expanded Stacked, zbar")
            << int(BARCODE_RSS_EXPSTACK_CC) << kGs1Primary << 0 << true << digits;
    }

    void linearComponentScans()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, primary);
        QFETCH(int, compositeType);
        QFETCH(bool, zbar);
        QFETCH(QString, expected);
        ZintWrapper w;
        setUp(w, symbology, primary);
        w.setCompositeType(compositeType);
        const int width = w.columnCount() * 3;
        QVERIFY2(width > 0,
                 qPrintable(QString::fromLatin1(ZintWrapperTestAccess::symbol(w)->errtxt)));
        w.fitToArea(width, 260);
        QImage image(width, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            w.render(&painter, image.rect());
        }
        const QImage canvas = onWhiteCanvas(image, 30);
        const Decoded decoded = zbar ? readWithZbar(canvas) : readWithZxing(canvas);
        QVERIFY2(decoded.found(), "nothing read");
        QCOMPARE(decoded.text, expected);
    }

    void linearCompositeRows_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<int>("rowRatio");
        QTest::addColumn<int>("separatorRatio");
        QTest::addColumn<double>("gap");
        QTest::newRow("GS1-128") << int(BARCODE_EAN128_CC) << kGs1Primary << 3 << 1 << 0.0;
        QTest::newRow("GS1-128, ratios 2 and 3")
            << int(BARCODE_EAN128_CC) << kGs1Primary << 2 << 3 << 4.0;
        QTest::newRow("DataBar") << int(BARCODE_RSS14_CC) << kDataBarPrimary << 3 << 1 << 2.0;
        QTest::newRow("DataBar Limited")
            << int(BARCODE_RSS_LTD_CC) << kDataBarPrimary << 4 << 2 << 0.0;
        QTest::newRow("Expanded") << int(BARCODE_RSS_EXP_CC) << kGs1Primary << 3 << 1 << 1.5;
    }

    void linearCompositeRows()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, primary);
        QFETCH(int, rowRatio);
        QFETCH(int, separatorRatio);
        QFETCH(double, gap);
        ZintWrapper w;
        setUp(w, symbology, primary);
        w.setCompositeRowRatio(rowRatio);
        w.setSeparatorRatio(separatorRatio);
        w.setTextGap(gap);
        const int columns = w.columnCount();
        QVERIFY(w.rowCount() > 2);
        const QRectF area(0, 0, columns * 2.5, 200);
        w.fitToArea(area.width(), area.height());
        QCOMPARE(w.moduleWidth(), 2.5);
        RecordingDevice device;
        renderOn(w, device, area);
        compareModules(device, expectedModules(w, linearCompositeHeights(w)));
        // The text line ends exactly at the area's bottom.
        const double textH = QFontMetricsF(w.textFont()).height();
        QCOMPARE(device.texts().first().text, QString::fromUtf8(reinterpret_cast<const char*>(
                                                  ZintWrapperTestAccess::symbol(w)->text)));
        checkTextLine(w, device, columns * 2.5, area.height() - gap - textH);
    }

    void linearCompositeFit_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<bool>("showText");
        QTest::addColumn<double>("moduleWidth"); // of the area's width per column
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("gap");
        QTest::newRow("no text") << int(BARCODE_EAN128_CC) << kGs1Primary << false << 2.0 << 150.0
                                 << 0.0;
        QTest::newRow("no text, DataBar")
            << int(BARCODE_RSS14_CC) << kDataBarPrimary << false << 3.0 << 90.0 << 5.0;
        // Without text nothing raises a bar height for an area that is too short.
        QTest::newRow("no text, too short")
            << int(BARCODE_EAN128_CC) << kGs1Primary << false << 2.0 << 20.0 << 0.0;
        QTest::newRow("text") << int(BARCODE_EAN128_CC) << kGs1Primary << true << 2.0 << 150.0
                              << 3.0;
        QTest::newRow("text, too short")
            << int(BARCODE_RSS_EXP_CC) << kGs1Primary << true << 2.0 << 40.0 << 1.0;
        QTest::newRow("text wider than the area")
            << int(BARCODE_RSS_LTD_CC) << kDataBarPrimary << true << 0.5 << 150.0 << 0.0;
    }

    void linearCompositeFit()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, primary);
        QFETCH(bool, showText);
        QFETCH(double, moduleWidth);
        QFETCH(double, height);
        QFETCH(double, gap);
        ZintWrapper w;
        setUp(w, symbology, primary);
        w.setShowText(showText);
        w.setTextGap(gap);
        const int columns = w.columnCount();
        const double width = columns * moduleWidth;
        w.fitToArea(width, height);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, width, height));
        compareModules(device, expectedModules(w, linearCompositeHeights(w)));
        // The columns span the area's width, or the text's when it is the wider, and nothing is
        // painted past them.
        const QRectF bars = paintedBounds(device);
        const double bottom = linearRowBottom(device);
        const double m = w.moduleWidth();
        const double span = columns * m;
        QVERIFY(bars.left() >= 0 && bars.right() <= span + 1e-9);
        if (!showText) {
            // The linear row ends at the area's bottom, even when nothing is left for its bars.
            QVERIFY(device.texts().isEmpty());
            QCOMPARE(span, width);
            QVERIFY(qAbs(bottom - height) < 1e-9);
            return;
        }
        checkTextLine(w, device, span, bottom);
        const QRectF text = textBox(device.texts().first());
        QVERIFY(qAbs(span - qMax(width, text.width())) <= kTextGrid);
        // The text line ends at the area's bottom, unless that leaves less than one module of
        // bars: then they are one module high and the text runs past the bottom.
        const double bar = w.barHeight();
        QCOMPARE(device.rects().last().rect.height(), bar);
        if (bar > m)
            QVERIFY(qAbs(text.bottom() - height) <= kTextGrid);
        else
            QVERIFY(bar == m && text.bottom() > height);
    }

    void fitBoundaries_data()
    {
        QTest::addColumn<double>("extra"); // area height beyond the lowest with a full share
        QTest::newRow("exactly enough") << 0.0;
        QTest::newRow("a little less") << -0.25;
        QTest::newRow("a little more") << 0.25;
    }

    void fitBoundaries()
    {
        // Lowering the area lowers the linear row alone, until it is one module high.
        QFETCH(double, extra);
        ZintWrapper w;
        setUp(w, BARCODE_EAN128_CC, kGs1Primary);
        w.setTextGap(2);
        const double width = w.columnCount() * 2.0;
        auto paint = [&](double height, RecordingDevice& device) {
            w.fitToArea(width, height);
            renderOn(w, device, QRectF(0, 0, width, height));
        };
        RecordingDevice roomy;
        paint(500, roomy);
        const double m = roomy.rects().last().rect.width();
        const double lowest = 500 - roomy.rects().last().rect.height() + m;
        RecordingDevice device;
        paint(lowest + extra, device);
        QCOMPARE(device.rects().last().rect.width(), m);
        QCOMPARE(device.rects().last().rect.height(), extra > 0 ? m + extra : m);
        checkTextLine(w, device, width, linearRowBottom(device));
        const double textBottom = textBox(device.texts().first()).bottom();
        if (extra >= 0)
            QVERIFY(qAbs(textBottom - (lowest + extra)) <= kTextGrid);
        else
            QVERIFY(textBottom > lowest + extra);
    }

    void emptyTextStillTakesItsLine()
    {
        // An empty text draws nothing visible, yet the rows end one text line and one gap above
        // the area's bottom, as with a text.
        ZintWrapper w;
        setUp(w, BARCODE_EAN128_CC, kGs1Primary);
        w.setTextGap(3);
        freeze(w);
        ZintWrapperTestAccess::setText(w, QByteArray());
        w.fitToArea(w.columnCount() * 2, 200);
        QCOMPARE(w.moduleWidth(), 2.0);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, w.columnCount() * 2, 200));
        const double textH = QFontMetricsF(w.textFont()).height();
        QCOMPARE(linearRowBottom(device) + 3 + textH, 200.0);
    }

    void narrowBarsLeaveTheTextAtTheOrigin()
    {
        // A caller's module width that makes the bars narrower than the text: the text starts
        // at the origin, the bars are not moved, and the shift stays for what follows.
        ZintWrapper w;
        setUp(w, BARCODE_RSS_LTD_CC, kDataBarPrimary);
        const int columns = w.columnCount();
        w.fitToArea(columns, 100);
        const double textW = QFontMetricsF(w.textFont())
                                 .horizontalAdvance(QString::fromUtf8(reinterpret_cast<const char*>(
                                     ZintWrapperTestAccess::symbol(w)->text)));
        w.setModuleWidth(textW / columns / 2);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 200, 100));
        compareModules(device, expectedModules(w, linearCompositeHeights(w)));
        const double bottom = device.rects().last().rect.bottom();
        checkTextLine(w, device, columns * w.moduleWidth(), bottom);
        QCOMPARE(ZintWrapperTestAccess::barsOffset(w), textW / 4);
    }

    void fewerRowsStayInsideTheMatrix_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("two rows: separator and linear row") << 2;
        QTest::newRow("one row: the linear row alone") << 1;
        QTest::newRow("no rows") << 0;
    }

    void fewerRowsStayInsideTheMatrix()
    {
        QFETCH(int, rows);
        ZintWrapper w;
        setUp(w, BARCODE_EAN128_CC, kGs1Primary);
        w.setShowText(true);
        w.setSeparatorRatio(2);
        freeze(w);
        ZintWrapperTestAccess::keepLastRows(w, rows);
        // The fit takes off only the rows that are there.
        const double textH = QFontMetricsF(w.textFont()).height();
        w.fitToArea(w.columnCount() * 2, 100);
        QCOMPARE(w.moduleWidth(), 2.0);
        QCOMPARE(w.barHeight(), 100 - textH - (rows == 2 ? 4 : 0));
        w.setBarHeight(40);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 400, 100));
        QVector<double> heights;
        if (rows == 2)
            heights << 4 << 40;
        else if (rows == 1)
            heights << 40;
        compareModules(device, expectedModules(w, heights));
        QVERIFY(device.rects().size() > 1 || rows == 0);
        double bottom = 0;
        for (double h : heights)
            bottom += h;
        checkTextLine(w, device, w.columnCount() * 2.0, bottom);
    }

    void stackedCompositeRows_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("sharedRows"); // whether the release leaves rows of height 0
        QTest::newRow("Stacked") << int(BARCODE_RSS14STACK_CC) << kDataBarPrimary << kComposite << 0
                                 << false;
        QTest::newRow("Stacked Omni")
            << int(BARCODE_RSS14_OMNI_CC) << kDataBarPrimary << kComposite << 0 << true;
        QTest::newRow("Expanded Stacked")
            << int(BARCODE_RSS_EXPSTACK_CC) << kGs1Primary << kComposite << 0 << true;
        QTest::newRow("Expanded Stacked, two columns")
            << int(BARCODE_RSS_EXPSTACK_CC) << QByteArray("[01]12345678901231[10]ABCDEFGHIJKLMN")
            << kComposite << 2 << true;
    }

    void stackedCompositeRows()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, primary);
        QFETCH(QByteArray, data);
        QFETCH(int, columns);
        QFETCH(bool, sharedRows);
        ZintWrapper w;
        setUp(w, symbology, primary, data);
        w.setDatabarColumns(columns);
        w.setShowText(true);
        freeze(w);
        const zint_symbol* s = ZintWrapperTestAccess::symbol(w);
        bool hasZeroRow = false;
        for (int r = 0; r < s->rows; ++r)
            hasZeroRow |= s->row_height[r] == 0;
        QCOMPARE(hasZeroRow, sharedRows);
        ZintWrapperTestAccess::setText(w, "(01)12345678901231");
        // The area's height plays no part in the fit.
        const double width = s->width * 1.5;
        for (double height : {1.0, 1000.0}) {
            w.fitToArea(width, height);
            QCOMPARE(w.moduleWidth(), 1.5);
            QCOMPARE(w.barHeight(), 1.5 * s->rows);
        }
        w.setBarHeight(3); // not read by this painter
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, width, 50));
        QVector<double> heights;
        for (double h : releaseRowHeights(w)) {
            QVERIFY(h > 0);
            heights << h * 1.5;
        }
        compareModules(device, expectedModules(w, heights));
        QVERIFY(device.texts().isEmpty());
        // The zero rows share what is left, so the symbol is as high as libzint says.
        double bottom = 0;
        for (const RecordedRect& rect : device.rects().mid(1))
            bottom = qMax(bottom, rect.rect.bottom());
        QCOMPARE(bottom, double(s->height) * 1.5);
    }

    void zeroRowsWithNothingToShare()
    {
        // A symbol whose fixed rows already take its whole height leaves its zero rows empty.
        ZintWrapper w;
        setUp(w, BARCODE_RSS14_OMNI_CC, kDataBarPrimary);
        freeze(w);
        zint_symbol* s = ZintWrapperTestAccess::symbol(w);
        float fixed = 0;
        QVector<int> zeroRows;
        for (int r = 0; r < s->rows; ++r) {
            fixed += s->row_height[r];
            if (s->row_height[r] == 0)
                zeroRows << r;
        }
        QVERIFY(!zeroRows.isEmpty());
        s->height = fixed;
        w.fitToArea(s->width * 2, 100);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 200, 100));
        QVector<double> heights;
        for (int r = 0; r < s->rows; ++r)
            heights << s->row_height[r] * 2.0;
        compareModules(device, expectedModules(w, heights));
        int flat = 0;
        for (const RecordedRect& rect : device.rects().mid(1))
            flat += rect.rect.height() == 0;
        QVERIFY(flat > 0);
    }
};

QTEST_MAIN(TestLinearComposite)
#include "tst_linearcomposite.moc"
