// SPDX-License-Identifier: BSD-3-Clause
#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QtTest>
#include <cstring>
#include <limits>
#include <zint.h>

namespace
{

// Refers to the digits of the primary message, and its wording differs from that of a plain EAN
// symbol.
const QString kLengthError = QStringLiteral("error: Invalid Length Input in Linear Component!");
// The data of the composite rows. The digits of the linear row go into the primary message
// instead, so this can stay the same in all tests.
const QByteArray kComposite("[99]1234-abcd");

// What composite() needs to choose a linear component: the symbology, the EAN variant and the
// digits without their check digit.
struct Sample {
    int symbology;
    int variant;
    QByteArray primary;
};

// The primary messages have 7, 12, 11 and 7 digits. The check digits 0, 3, 2 and 5 appear in
// expectedTexts(), so a change here has to be carried over there.
Sample sampleOf(EanUpc linear)
{
    switch (linear) {
    case EanUpc::Ean8:
        return {BARCODE_EANX_CC, 2, "1234567"};
    case EanUpc::Ean13:
        return {BARCODE_EANX_CC, 3, "331234567890"};
    case EanUpc::UpcA:
        return {BARCODE_UPCA_CC, 3, "12345678901"};
    case EanUpc::UpcE:
        return {BARCODE_UPCE_CC, 3, "0123456"};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// The caller owns the result. The linear digits are set as primary message and the composite data
// as data; exchanging them would give each component the other's content.
ZintWrapper* composite(const Sample& sample)
{
    auto* w = new ZintWrapper;
    w->setSymbology(sample.symbology);
    w->setEanVariant(sample.variant);
    w->setPrimaryMessage(sample.primary);
    w->setData(kComposite);
    return w;
}

// Finds the matrix column of the first dark module, without the margin of 10 modules. A row with
// no dark module gives -1, which expectedRects() turns into 0.
int firstBar(ZintWrapper& w, int row)
{
    for (int c = 0; c < w.columnCount(); ++c) {
        if (w.isModuleSet(row, c))
            return c;
    }
    return -1;
}

// Every rectangle the frame paints: composite rows, separators, then the linear row.
QVector<QRectF> expectedRects(ZintWrapper& w, EanUpc linear, int rows, int compositeRows)
{
    const double m = w.moduleWidth();
    // Row heights are ratios of the module width: at m = 2 a ratio of 4 makes a composite row 8
    // units high.
    const double hc = w.compositeRowRatio() * m;
    const double hs = w.separatorRatio() * m;
    const int columns = w.columnCount();
    // The linear component starts some columns into the matrix, so guards are counted from its
    // first bar.
    const int k = qMax(firstBar(w, rows - 1), 0);
    QVector<QRectF> rects;
    double y = 0;
    for (int r = 0; r < rows; ++r) {
        const bool isLinear = r == rows - 1;
        // Rows from compositeRows on count as separators. For the linear row this value is not
        // used as a height, and adding it to y afterwards has no effect, because that row is last.
        const double h = r < compositeRows ? hc : hs;
        for (int c = 0; c < columns; ++c) {
            if (!w.isModuleSet(r, c))
                continue;
            // Guard columns reach below the other bars by the guard extension. isGuardColumn()
            // gets the column relative to the first bar, hence c - k.
            const double height = !isLinear ? h
                                  : isGuardColumn(linear, c - k)
                                      ? w.barHeight() + w.guardExtension()
                                      : w.barHeight();
            // One rectangle for each dark module, moved right by the 10 modules of the left
            // margin.
            rects.append(QRectF((10 + c) * m, y, m, height));
        }
        y += h;
    }
    return rects;
}

// The text zones of a layout, the first bar at column k, the text line from top.
QVector<ExpectedText> expectedTexts(ZintWrapper& w, EanUpc linear, int k, double top, bool marks)
{
    const double m = w.moduleWidth();
    const QFont font = w.textFont();
    QFont small = font;
    // The outer digits of UPC-A and UPC-E are expected at 10 pixels and on the bottom of the line,
    // unlike the other texts.
    small.setPixelSize(10);
    const double h = QFontMetricsF(font).height();
    // Left edge of the first bar in units: the margin of 10 modules and the k light columns before
    // it.
    const double bar = (10 + k) * m;
    // Here x is already in units and only the width is in modules, so callers multiply their
    // offsets by m themselves.
    auto at = [&](double x, double width) { return QRectF(x, top, width * m, h); };
    const int bottomLeft = Qt::AlignLeft | Qt::AlignBottom;
    const int bottomRight = Qt::AlignRight | Qt::AlignBottom;
    QVector<ExpectedText> texts;
    switch (linear) {
    case EanUpc::Ean8:
        // The zones run from 3 to 32 and from 35 to 64 of the 67 modules, between the guards at
        // both ends. The last digit, 0, is the check digit.
        texts = {{"1234", at(bar + 3 * m, 29), Qt::AlignCenter, font},
                 {"5670", at(bar + 35 * m, 29), Qt::AlignCenter, font}};
        if (marks)
            texts += {{"<", at(bar - 10 * m, 10), Qt::AlignLeft, font},
                      {">", at(bar + 67 * m, 10), Qt::AlignRight, font}};
        break;
    case EanUpc::Ean13:
        // The first digit lies in the 10 modules left of the bars, so with marks there is only the
        // one on the right, after the 95 modules of the symbol.
        texts = {{"3", at(bar - 10 * m, 10), Qt::AlignLeft, font},
                 {"312345", at(bar + 3 * m, 43), Qt::AlignCenter, font},
                 {"678903", at(bar + 49 * m, 43), Qt::AlignCenter, font}};
        if (marks)
            texts += {{">", at(bar + 95 * m, 10), Qt::AlignRight, font}};
        break;
    case EanUpc::UpcA:
        // The first and last digits stand outside the bars, leaving five under each half. The
        // zones run from 11 to 46 and from 49 to 85, so the second is one module wider. The marks
        // setting changes nothing here.
        texts = {{"23456", at(bar + 11 * m, 35), Qt::AlignCenter, font},
                 {"78901", at(bar + 49 * m, 36), Qt::AlignCenter, font},
                 {"1", at(0, 10), bottomLeft, small},
                 {"2", at(bar + 95 * m, 10), bottomRight, small}};
        break;
    case EanUpc::UpcE:
        // Six digits share one zone, 3 + 6 * 7 + 1 = 46. The system digit 0 stands at the area's
        // left edge and the check digit 5 to the right of the bars.
        texts = {{"123456", at(bar + 3 * m, 43), Qt::AlignCenter, font},
                 {"0", at(0, 10), bottomLeft, small},
                 {"5", at(bar + 50 * m, 10), bottomRight, small}};
        break;
    }
    return texts;
}

void addLinearRows()
{
    QTest::addColumn<EanUpc>("linear");
    QTest::newRow("EAN-8") << EanUpc::Ean8;
    QTest::newRow("EAN-13") << EanUpc::Ean13;
    QTest::newRow("UPC-A") << EanUpc::UpcA;
    QTest::newRow("UPC-E") << EanUpc::UpcE;
}

} // namespace

// Tests EAN and UPC composite symbols, in which composite rows and three separators lie above one
// linear row. A test takes a Sample from sampleOf(), builds the wrapper with composite(), fits it
// and renders it on a RecordingDevice, then compares the recording with expectedRects() and
// expectedTexts(). These two read module width, bar height and ratios from the wrapper, so they
// are called after the fit. Some tests hold the symbol and edit its matrix directly to reach row
// counts that an encoded symbol does not have.
class TestEanUpcComposite : public QObject
{
    Q_OBJECT

private slots:
    // Five messages in three areas give 15 cases. UPC-E appears with number systems 0 and 1, and
    // each expected text ends with the check digit.
    void roundTripOfTheLinearPart_data()
    {
        QTest::addColumn<EanUpc>("linear");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("perModule");
        QTest::addColumn<int>("height");
        struct Row {
            const char* name;
            EanUpc linear;
            QByteArray primary;
            QString expected;
        };
        const QList<Row> rows{
            {"EAN-13", EanUpc::Ean13, "331234567890", "3312345678903"},
            {"EAN-8", EanUpc::Ean8, "1234567", "12345670"},
            {"UPC-A", EanUpc::UpcA, "12345678901", "123456789012"},
            {"UPC-E system 0", EanUpc::UpcE, "0123456", "01234565"},
            {"UPC-E system 1", EanUpc::UpcE, "1234567", "12345670"},
        };
        const QList<QPair<double, int>> areas{{2.0, 200}, {3.0, 300}, {4.2, 220}};
        // The expected text covers the linear digits alone, so the composite content is not
        // compared in this test.
        for (const Row& row : rows) {
            for (const auto& area : areas) {
                QTest::addRow("%s %gpx %d", row.name, area.first, area.second)
                    << row.linear << row.primary << row.expected << area.first << area.second;
            }
        }
    }

    void roundTripOfTheLinearPart()
    {
        QFETCH(EanUpc, linear);
        QFETCH(QByteArray, primary);
        QFETCH(QString, expected);
        QFETCH(double, perModule);
        QFETCH(int, height);
        Sample sample = sampleOf(linear);
        // Replaces the sample's own digits, which is needed for the UPC-E message of system 1.
        sample.primary = primary;
        QScopedPointer<ZintWrapper> w(composite(sample));
        // The columns of the whole matrix count here, since the composite rows can be wider than
        // the linear row, with 10 modules of margin on each side.
        const QSize area(qCeil((w->columnCount() + 20) * perModule), height);
        const Decoded decoded = readWithZxing(onWhiteCanvas(fitAndRender(*w, area), 40));
        QVERIFY2(decoded.found(), "nothing read");
        QCOMPARE(decoded.text, expected);
    }

    // The 13 digits are refused although they end in the right check digit. Variants 0 and 1 are
    // refused with numbers of digits that variants 3 and 2 accept.
    void lengthOfThePrimaryMessage_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("EAN-13, 12 digits") << 3 << QByteArray("331234567890") << true;
        QTest::newRow("EAN-13, 13 digits") << 3 << QByteArray("3312345678903") << false;
        QTest::newRow("EAN-13, 7 digits") << 3 << QByteArray("1234567") << false;
        QTest::newRow("EAN-8, 7 digits") << 2 << QByteArray("1234567") << true;
        QTest::newRow("EAN-8, 12 digits") << 2 << QByteArray("331234567890") << false;
        QTest::newRow("EAN-8, 13 digits") << 2 << QByteArray("3312345678903") << false;
        // The array holds 10 bytes, but the count stops at the zero byte and finds 7 digits.
        QTest::newRow("EAN-8, zero byte after 7 digits") << 2
                                                         << QByteArray("1234567\0"
                                                                       "89",
                                                                       10)
                                                         << true;
        QTest::newRow("variant 0") << 0 << QByteArray("331234567890") << false;
        QTest::newRow("variant 1") << 1 << QByteArray("1234567") << false;
    }

    void lengthOfThePrimaryMessage()
    {
        QFETCH(int, variant);
        QFETCH(QByteArray, primary);
        QFETCH(bool, accepted);
        QScopedPointer<ZintWrapper> w(composite({BARCODE_EANX_CC, variant, primary}));
        w->fitToArea(300, 250);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(300, 250));
        // True for refused rows as well: the message comes from the painting and not from a failed
        // encode.
        QVERIFY(!w->hasError());
        if (accepted) {
            QVERIFY(device.rects().size() > 1);
            for (const RecordedText& text : device.texts())
                QVERIFY(text.text != kLengthError);
            return;
        }
        // Just the background: when the linear component is refused, the composite rows are not
        // painted either.
        QCOMPARE(device.rects().size(), 1);
        QFont font(QStringLiteral("Arial"), -1, -1, false);
        font.setPointSize(12);
        const QFontMetricsF metrics(font);
        const QRectF zone(0, 0, metrics.horizontalAdvance(kLengthError), metrics.height());
        const QString mismatch =
            textsMismatch(device.texts(), {{kLengthError, zone, Qt::AlignLeft, font}});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The names say "asked for" because UPC-A and UPC-E have the same texts with and without the
    // marks.
    void rowsGuardsAndZones_data()
    {
        QTest::addColumn<EanUpc>("linear");
        QTest::addColumn<bool>("marks");
        for (bool marks : {false, true}) {
            const char* suffix = marks ? ", marks asked for" : "";
            QTest::addRow("EAN-8%s", suffix) << EanUpc::Ean8 << marks;
            QTest::addRow("EAN-13%s", suffix) << EanUpc::Ean13 << marks;
            QTest::addRow("UPC-A%s", suffix) << EanUpc::UpcA << marks;
            QTest::addRow("UPC-E%s", suffix) << EanUpc::UpcE << marks;
        }
    }

    void rowsGuardsAndZones()
    {
        QFETCH(EanUpc, linear);
        QFETCH(bool, marks);
        QScopedPointer<ZintWrapper> w(composite(sampleOf(linear)));
        // Composite ratio, separator ratio, extension and gap all have different values, so mixing
        // up two of them moves a rectangle or a text.
        w->setCompositeRowRatio(4);
        w->setSeparatorRatio(2);
        w->setGuardExtension(5);
        w->setTextGap(3);
        w->setShowQuietZoneMarks(marks);
        w->setForegroundColor(Qt::darkGreen);
        const QSizeF area(400, 320);
        w->fitToArea(area.width(), area.height());
        RecordingDevice device;
        renderOn(*w, device, area);

        const int rows = w->rowCount();
        const int k = firstBar(*w, rows - 1);
        // libzint places these linear components inside a wider matrix.
        QVERIFY(k > 0);
        // Of the rows the last is linear and the three before it are separators, which leaves rows
        // - 4 composite rows.
        const QString rectMismatch =
            rectsMismatch(device.rects(), 1, expectedRects(*w, linear, rows, rows - 4));
        QVERIFY2(rectMismatch.isEmpty(), qPrintable(rectMismatch));

        const double m = w->moduleWidth();
        // Composite rows of 4 modules and three separators of 2. With 8 rows the linear row would
        // start at 4 * 4 + 6 = 22 modules.
        const double linearTop = (rows - 4) * 4 * m + 3 * 2 * m;
        const double textTop = linearTop + w->barHeight() + 3;
        const QString textMismatch =
            textsMismatch(device.texts(), expectedTexts(*w, linear, k, textTop, marks));
        QVERIFY2(textMismatch.isEmpty(), qPrintable(textMismatch));
        for (const RecordedText& text : device.texts())
            QCOMPARE(text.color, QColor(Qt::darkGreen));
    }

    void fitFillsTheArea_data()
    {
        QTest::addColumn<EanUpc>("linear");
        QTest::addColumn<bool>("showText");
        for (bool showText : {true, false}) {
            const char* suffix = showText ? "" : " without text";
            QTest::addRow("EAN-13%s", suffix) << EanUpc::Ean13 << showText;
            QTest::addRow("UPC-E%s", suffix) << EanUpc::UpcE << showText;
        }
    }

    // Reads the layout back from the recorded rectangles, so the fit is checked against the area
    // itself and not just against values the wrapper reports.
    void fitFillsTheArea()
    {
        // Composite rows, separators, bars and the text line or the guard extension: the height.
        QFETCH(EanUpc, linear);
        QFETCH(bool, showText);
        QScopedPointer<ZintWrapper> w(composite(sampleOf(linear)));
        w->setShowText(showText);
        w->setCompositeRowRatio(2);
        w->setSeparatorRatio(3);
        w->setTextGap(4);
        w->setGuardExtension(6);
        w->fitToArea(350, 300);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(350, 300));
        const int rows = w->rowCount();
        const QString rectMismatch =
            rectsMismatch(device.rects(), 1, expectedRects(*w, linear, rows, rows - 4));
        QVERIFY2(rectMismatch.isEmpty(), qPrintable(rectMismatch));

        // Ten modules of margin each side of the columns fill the width.
        const double m = device.rects().last().rect.width();
        QCOMPARE(m * (10 + w->columnCount() + 10), 350.0);
        // The linear row, painted last, starts below every other row; its guards reach 6 below
        // its other bars and, without text, end at the area's bottom.
        double linearTop = 0;
        // Starts at 1 to leave out the background, whose bottom is the area's bottom and would
        // hide a gap below the guards.
        for (int i = 1; i < device.rects().size(); ++i)
            linearTop = qMax(linearTop, device.rects()[i].rect.top());
        // Starts above any bottom edge that can occur here, so the first bar found replaces it.
        double barsBottom = 1e9;
        double lowest = 0;
        for (int i = 1; i < device.rects().size(); ++i) {
            const QRectF& r = device.rects()[i].rect;
            lowest = qMax(lowest, r.bottom());
            // Only bars of the linear row count, recognised by their common top. The shortest of
            // them gives the bottom of the ordinary bars.
            if (r.top() == linearTop)
                barsBottom = qMin(barsBottom, r.bottom());
        }
        QCOMPARE(lowest, barsBottom + 6);
        if (!showText) {
            QVERIFY(device.texts().isEmpty());
            QCOMPARE(lowest, 300.0);
            return;
        }
        // With text the text line, one gap under the bars, ends at the area's bottom.
        QRectF text;
        // Uniting with the empty rectangle gives the first text's box, so the result encloses all
        // texts.
        for (const RecordedText& t : device.texts())
            text |= textBox(t);
        QVERIFY(qAbs(text.top() - (barsBottom + 4)) <= kTextGrid);
        QVERIFY(qAbs(text.bottom() - 300) <= kTextGrid);
    }

    // The rows above the bars and the text line need more than the 20 units of height. The bar
    // height shows the deficit as a negative value and is not cut off at 0.
    void tooShortAreaIsNotRaised()
    {
        QScopedPointer<ZintWrapper> w(composite(sampleOf(EanUpc::Ean13)));
        w->fitToArea(238, 20);
        QVERIFY(w->barHeight() < 0);
    }

    // Three separators alone come to 3 * 2147483647 = 6442450941, more than a 32-bit int holds, so
    // the heights have to be worked out in floating point.
    void largeRatiosDoNotWrapAround()
    {
        QScopedPointer<ZintWrapper> w(composite(sampleOf(EanUpc::Ean13)));
        w->setCompositeRowRatio(std::numeric_limits<int>::max());
        w->setSeparatorRatio(std::numeric_limits<int>::max());
        w->fitToArea(238, 200);
        const int rows = w->rowCount();
        const double m = w->moduleWidth();
        // Held as a double so that the products below are not formed in int.
        const double ratio = std::numeric_limits<int>::max();
        const double expected =
            200 - QFontMetricsF(w->textFont()).height() - (rows - 4) * ratio * m - 3 * ratio * m;
        QVERIFY(w->barHeight() < 0);
        QCOMPARE(w->barHeight(), expected);
    }

    void heldSymbolKeepsItsLayout()
    {
        // A held UPC-A composite is still painted as UPC-A after the setting moves to UPC-E.
        QScopedPointer<ZintWrapper> w(composite(sampleOf(EanUpc::UpcA)));
        w->setNeedsEncode(false);
        w->fitToArea(400, 300);
        // Changed after the symbol is held and fitted. A new encode would turn it into a UPC-E.
        w->setSymbology(BARCODE_UPCE_CC);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(400, 300));
        const int rows = w->rowCount();
        const QString rectMismatch =
            rectsMismatch(device.rects(), 1, expectedRects(*w, EanUpc::UpcA, rows, rows - 4));
        QVERIFY2(rectMismatch.isEmpty(), qPrintable(rectMismatch));
        // Two groups of digits and two outer digits; UPC-E would have three texts.
        QCOMPARE(device.texts().size(), 4);
    }

    // Four rows leave three separators above the linear row, and each step down takes one away
    // until the linear row is alone.
    void smallMatrices_data()
    {
        QTest::addColumn<EanUpc>("linear");
        QTest::addColumn<int>("rows");
        for (int rows : {4, 3, 2, 1}) {
            QTest::addRow("EAN-13, %d rows", rows) << EanUpc::Ean13 << rows;
            QTest::addRow("UPC-E, %d rows", rows) << EanUpc::UpcE << rows;
        }
    }

    void smallMatrices()
    {
        // The last rows of a real symbol moved up: no composite rows, the separators that are
        // there, and the linear row last.
        QFETCH(EanUpc, linear);
        QFETCH(int, rows);
        QScopedPointer<ZintWrapper> w(composite(sampleOf(linear)));
        w->setNeedsEncode(false);
        w->setSeparatorRatio(2);
        // Fitted while the matrix is complete, so the bar height is that of the full symbol and
        // stays as it is when rows are taken away.
        w->fitToArea(400, 300);
        zint_symbol* symbol = ZintWrapperTestAccess::symbol(*w);
        const int from = symbol->rows - rows;
        // memmove because source and target overlap when fewer rows are dropped than kept. Whole
        // rows are moved, so the columns stay where they are.
        std::memmove(symbol->encoded_data[0], symbol->encoded_data[from],
                     sizeof(symbol->encoded_data[0]) * size_t(rows));
        symbol->rows = rows;
        RecordingDevice device;
        renderOn(*w, device, QSizeF(400, 300));

        // With 0 composite rows expectedRects() treats all rows above the last as separators.
        const QString rectMismatch =
            rectsMismatch(device.rects(), 1, expectedRects(*w, linear, rows, 0));
        QVERIFY2(rectMismatch.isEmpty(), qPrintable(rectMismatch));
        // Separators of 2 modules lie above the bars: 6 modules for four rows and none for one
        // row.
        const double top = (rows - 1) * 2 * w->moduleWidth() + w->barHeight();
        const int k = firstBar(*w, rows - 1);
        const QString textMismatch =
            textsMismatch(device.texts(), expectedTexts(*w, linear, k, top, false));
        QVERIFY2(textMismatch.isEmpty(), qPrintable(textMismatch));
    }

    void naturalSizeEndsWithThePainting_data() { smallMatrices_data(); }

    void naturalSizeEndsWithThePainting()
    {
        // Without text the guard bars are the lowest that is painted, however few rows the
        // matrix has.
        QFETCH(EanUpc, linear);
        QFETCH(int, rows);
        QScopedPointer<ZintWrapper> w(composite(sampleOf(linear)));
        w->setNeedsEncode(false);
        w->setShowText(false);
        w->setSeparatorRatio(2);
        w->fitToArea(400, 300);
        ZintWrapperTestAccess::keepLastRows(*w, rows);
        RecordingDevice device;
        renderOn(*w, device, QSizeF(400, 300));
        double bottom = 0;
        // The background is left out, since it reaches down to 300 whatever the matrix holds.
        for (const RecordedRect& r : device.rects().mid(1))
            bottom = qMax(bottom, r.rect.bottom());
        // The natural height has to include the guard extension, because without text nothing is
        // painted below the guards.
        QCOMPARE(w->naturalSize().height(), bottom);
    }

    void emptyMatrixPaintsOnlyBackground()
    {
        QScopedPointer<ZintWrapper> w(composite(sampleOf(EanUpc::UpcA)));
        w->setNeedsEncode(false);
        w->fitToArea(400, 300);
        // Emptied after the fit, so that painting itself meets a matrix in which there is no last
        // row to take as the linear one.
        ZintWrapperTestAccess::symbol(*w)->rows = 0;
        RecordingDevice device;
        renderOn(*w, device, QSizeF(400, 300));
        QCOMPARE(device.rects().size(), 1);
        QVERIFY(device.texts().isEmpty());
    }

    void linearRowWithoutBars_data() { addLinearRows(); }

    void linearRowWithoutBars()
    {
        // Without a dark module the first bar is taken at column 0.
        QFETCH(EanUpc, linear);
        QScopedPointer<ZintWrapper> w(composite(sampleOf(linear)));
        w->setNeedsEncode(false);
        w->fitToArea(400, 300);
        zint_symbol* symbol = ZintWrapperTestAccess::symbol(*w);
        const int rows = symbol->rows;
        // Clears the linear row alone, so the composite rows and separators are still expected.
        std::memset(symbol->encoded_data[rows - 1], 0, sizeof(symbol->encoded_data[0]));
        RecordingDevice device;
        renderOn(*w, device, QSizeF(400, 300));

        const QString rectMismatch =
            rectsMismatch(device.rects(), 1, expectedRects(*w, linear, rows, rows - 4));
        QVERIFY2(rectMismatch.isEmpty(), qPrintable(rectMismatch));
        const double m = w->moduleWidth();
        // With the default ratios a composite row is 3 modules high and a separator 1. For 8 rows
        // that is 4 * 3 + 3 = 15 modules above the bars.
        const double top = ((rows - 4) * 3 + 3) * m + w->barHeight();
        // The 0 is the column taken for the first bar. The texts are expected even though there
        // are no bars above them.
        const QString textMismatch =
            textsMismatch(device.texts(), expectedTexts(*w, linear, 0, top, false));
        QVERIFY2(textMismatch.isEmpty(), qPrintable(textMismatch));
    }
};

QTEST_MAIN(TestEanUpcComposite)
#include "tst_eanupccomposite.moc"
