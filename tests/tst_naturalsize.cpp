// SPDX-License-Identifier: BSD-3-Clause
// The natural size of every family, the message sizes, and that painting stays inside it.

#include "painting.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include <zint.h>

namespace
{

// Checks the size that ZintWrapper::naturalSize() reports against what the wrapper paints. A table
// of samples, one per symbol family, holds the input and the expected module widths; configure()
// turns a sample into wrapper settings, and the family tests fetch it by its index in the table.
// Those tests ask for the size first, then paint on a RecordingDevice and compare the recorded
// rectangles and texts with that answer. The remaining tests work out their expected sizes from
// font metrics and module counts: error messages, composites cut down to a few rows, and
// symbologies that have no size. Each test sets up its own wrapper, so no state passes from one to
// the next.
constexpr double kBar = 40;
// Like kBar and kGuard, this is in drawing units and not in modules: the expected heights add it
// as it stands, whatever the module width.
constexpr double kGap = 2;
constexpr double kGuard = 7;

// What lies below the rows: nothing, the text line when shown, or the text line when shown and
// the guard bars' extension otherwise.
enum class Below { Nothing, TextLine, TextOrGuard };

// One symbol of a family and its width in modules (the text's width instead when it is the wider
// and `textWidens`).
struct FamilySample {
    // Key for sampleNamed() and for the filter of addFamilyRows(), and the start of the test row's
    // name, so it has to be unique. The table fills the fields by position; a field that is moved
    // or inserted here needs the same change in every entry.
    const char* name;
    int symbology;
    QByteArray data;
    QByteArray primary;
    int eanVariant;
    int widthModules;
    QString text;
    bool textWidens;
    Below below;
};

// Module counts are those of the symbols' standards, or of libzint 2.11's matrices where the
// encoder chooses (PDF417 columns, composite widths).
const QVector<FamilySample>& familySamples()
{
    // Built once, on the first call, and unchanged after that. The data functions hand out indexes
    // into this list and sampleNamed() returns references into it, so both stay valid for the
    // whole run.
    static const QVector<FamilySample> samples = {
        {"Code 128", BARCODE_CODE128, "Varnel-42", "", 3, 134, "Varnel-42", true, Below::TextLine},
        {"DataBar", BARCODE_RSS14, "0001234567890", "", 3, 96, "(01)00012345678905", true,
         Below::TextLine},
        {"EAN-5 add-on", BARCODE_EANX, "12345", "", 1, 47, "12345", true, Below::TextLine},
        {"EAN-13", BARCODE_EANX, "123456789012", "", 3, 95 + 20, "", false, Below::TextOrGuard},
        {"EAN-8", BARCODE_EANX, "1234567", "", 2, 67 + 20, "", false, Below::TextOrGuard},
        {"UPC-A", BARCODE_UPCA, "12345678901", "", 3, 95 + 20, "", false, Below::TextOrGuard},
        {"UPC-E", BARCODE_UPCE, "1234567", "", 3, 51 + 20, "", false, Below::TextOrGuard},
        {"PDF417", BARCODE_PDF417, "hello", "", 3, 86, "", false, Below::Nothing},
        {"MicroPDF417", BARCODE_MICROPDF417, "hello", "", 3, 38, "", false, Below::Nothing},
        {"QR code", BARCODE_QRCODE, "hello", "", 3, 21, "", false, Below::Nothing},
        {"DataBar Stacked", BARCODE_RSS14STACK, "0001234567890", "", 3, 50, "", false,
         Below::Nothing},
        {"DataBar Stacked Omni", BARCODE_RSS14STACK_OMNI, "0001234567890", "", 3, 50, "", false,
         Below::Nothing},
        {"DataBar Expanded Stacked", BARCODE_RSS_EXPSTACK, "[01]00012345678905[10]ABC", "", 3, 102,
         "", false, Below::Nothing},
        {"EAN-13 composite", BARCODE_EANX_CC, "[21]12345", "123456789012", 3, 99 + 20, "", false,
         Below::TextOrGuard},
        {"EAN-8 composite", BARCODE_EANX_CC, "[21]12345", "1234567", 2, 72 + 20, "", false,
         Below::TextOrGuard},
        {"UPC-A composite", BARCODE_UPCA_CC, "[21]12345", "12345678901", 3, 99 + 20, "", false,
         Below::TextOrGuard},
        {"UPC-E composite", BARCODE_UPCE_CC, "[21]12345", "1234567", 3, 55 + 20, "", false,
         Below::TextOrGuard},
        {"GS1-128 composite", BARCODE_EAN128_CC, "[21]12345", "[01]00012345678905", 3, 145,
         "(01)00012345678905", true, Below::TextLine},
        {"DataBar composite", BARCODE_RSS14_CC, "[21]12345", "0001234567890", 3, 100,
         "(01)00012345678905", true, Below::TextLine},
        {"DataBar Limited composite", BARCODE_RSS_LTD_CC, "[21]12345", "0001234567890", 3, 79,
         "(01)00012345678905", true, Below::TextLine},
        // Row heights 2 2 2 2 2 1 5 1 7.
        {"DataBar Stacked composite", BARCODE_RSS14STACK_CC, "[21]12345", "0001234567890", 3, 56,
         "", false, Below::Nothing},
        // Two rows of height 0 share the symbol height of 80 with rows of 14 modules in all.
        {"DataBar Stacked Omni composite", BARCODE_RSS14_OMNI_CC, "[21]12345", "0001234567890", 3,
         56, "", false, Below::Nothing},
        // Two rows of height 0 share the symbol height of 78 with rows of 10 modules in all.
        {"DataBar Expanded Stacked composite", BARCODE_RSS_EXPSTACK_CC, "[21]12345",
         "[01]00012345678905[10]ABC", 3, 102, "", false, Below::Nothing},
    };
    return samples;
}

// Linear search for the first entry of that name. There is no return after the loop because
// qFatal() ends the program: a misspelt name stops the whole run instead of failing one test.
const FamilySample& sampleNamed(const char* name)
{
    for (const FamilySample& sample : familySamples()) {
        if (qstrcmp(sample.name, name) == 0)
            return sample;
    }
    qFatal("no family sample %s", name);
}

// Applies a sample together with the common bar height, gap and guard extension. It sets every
// value a sample can vary, with an empty primary message for the families that are not composites.
// It does not encode; callers go straight on to naturalSize(). A test that needs another value
// overrides it after this call.
void configure(ZintWrapper& w, const FamilySample& sample, double module, bool showText)
{
    w.setSymbology(sample.symbology);
    w.setData(sample.data);
    w.setPrimaryMessage(sample.primary);
    w.setEanVariant(sample.eanVariant);
    w.setShowText(showText);
    w.setModuleWidth(module);
    w.setBarHeight(kBar);
    w.setTextGap(kGap);
    w.setGuardExtension(kGuard);
}

// Rows for the named families (all when none are named), at two module widths, with and
// without text.
void addFamilyRows(const QStringList& names = {})
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("module");
    QTest::addColumn<bool>("showText");
    // The row carries the index and not the sample, so the table needs no column of type
    // FamilySample. The test function looks the sample up again with familySamples().at().
    for (int i = 0; i < familySamples().size(); ++i) {
        const FamilySample& sample = familySamples().at(i);
        if (!names.isEmpty() && !names.contains(QLatin1String(sample.name)))
            continue;
        // Four rows for each family, for example "EAN-13 m=1.5 text", "EAN-13 m=1.5 no text",
        // "EAN-13 m=3 text" and "EAN-13 m=3 no text".
        for (double module : {1.5, 3.0}) {
            for (bool text : {true, false}) {
                const QByteArray row = QByteArray(sample.name) +
                                       " m=" + QByteArray::number(module) +
                                       (text ? " text" : " no text");
                QTest::newRow(row.constData()) << i << module << text;
            }
        }
    }
}

// Absolute tolerance for rounding in summed row heights and scaled columns: 100.0000005 still
// counts as not above 100, 100.00001 does not.
bool fuzzyLessOrEqual(double a, double b)
{
    return a <= b + 1e-6;
}

// Tests against a rectangle of this size placed at the origin. Touching an edge counts as inside,
// since bars are meant to reach the right and bottom edges.
bool isInside(const QRectF& rect, const QSizeF& size)
{
    return fuzzyLessOrEqual(0, rect.left()) && fuzzyLessOrEqual(0, rect.top()) &&
           fuzzyLessOrEqual(rect.right(), size.width()) &&
           fuzzyLessOrEqual(rect.bottom(), size.height());
}

} // namespace

// Qt Test runs each private slot, and where a slot of the same name with _data exists, once for
// each row that slot adds. QFETCH finds the columns by name, so a variable has to be spelt and
// typed like its column.
class TestNaturalSize : public QObject
{
    Q_OBJECT

private slots:
    // No names given, so all 23 samples run, four rows each: 92 in all.
    void isWhereThePaintingEnds_data() { addFamilyRows(); }

    void isWhereThePaintingEnds()
    {
        // As wide as the symbol's modules, or its text line when that is the wider; as high as
        // the lowest thing painted: bars, guards or text.
        QFETCH(int, sample);
        QFETCH(double, module);
        QFETCH(bool, showText);
        const FamilySample& family = familySamples().at(sample);
        ZintWrapper w;
        configure(w, family, module, showText);
        // Taken before anything is painted, so the size has to be right as a forecast and cannot
        // depend on a render that came first.
        const QSizeF size = w.naturalSize();
        RecordingDevice device(QSize(2000, 2000));
        renderOn(w, device, size);
        // For EAN-13 at a module width of 1.5 this is (95 + 20) * 1.5 = 172.5.
        double width = family.widthModules * module;
        double bottom = 0;
        // Starts at 1 because the first rectangle is the background, which is as high as the
        // reported size. Counting it would hide a size that is too high.
        for (int i = 1; i < device.rects().size(); ++i)
            bottom = qMax(bottom, device.rects().at(i).rect.bottom());
        // Every text counts towards the height, but only a family with textWidens lets its text
        // set the width. For the others a text wider than the modules leaves the expected width
        // alone.
        for (const RecordedText& text : device.texts()) {
            const QRectF box = textBox(text);
            bottom = qMax(bottom, box.bottom());
            if (family.textWidens)
                width = qMax(width, box.width());
        }
        // Confirms that the text measured above is the expected one; otherwise the width could
        // agree with the box of a wrong text.
        if (showText && family.textWidens)
            QCOMPARE(device.texts().first().text, family.text);
        QVERIFY2(qAbs(size.width() - width) <= kTextGrid,
                 qPrintable(QStringLiteral("%1 wide, expected %2").arg(size.width()).arg(width)));
        // Compares in both directions: a size that cuts off the painting fails, and so does one
        // that leaves empty space below it.
        QVERIFY2(
            qAbs(size.height() - bottom) <= kTextGrid,
            qPrintable(QStringLiteral("%1 high, painted to %2").arg(size.height()).arg(bottom)));
    }

    void paintingStaysInside_data()
    {
        // DataBar Stacked draws its text line below its natural size, by design; libzint 2.11
        // gives that symbol no text, so nothing lies there.
        addFamilyRows({"Code 128",
                       "DataBar",
                       "QR code",
                       "PDF417",
                       "MicroPDF417",
                       "DataBar Stacked",
                       "DataBar Stacked Omni",
                       "DataBar Expanded Stacked",
                       "EAN-5 add-on",
                       "EAN-13",
                       "EAN-8",
                       "UPC-A",
                       "UPC-E",
                       "GS1-128 composite",
                       "DataBar composite",
                       "DataBar Limited composite",
                       "DataBar Stacked composite",
                       "DataBar Stacked Omni composite",
                       "DataBar Expanded Stacked composite",
                       "EAN-13 composite",
                       "EAN-8 composite",
                       "UPC-A composite",
                       "UPC-E composite"});
    }

    // One-sided counterpart of isWhereThePaintingEnds(): each rectangle and each text is checked
    // by itself, on all four sides, so something that sticks out to the left or above the origin
    // is caught too.
    void paintingStaysInside()
    {
        QFETCH(int, sample);
        QFETCH(double, module);
        QFETCH(bool, showText);
        ZintWrapper w;
        configure(w, familySamples().at(sample), module, showText);
        const QSizeF size = w.naturalSize();
        RecordingDevice device(QSize(2000, 2000));
        renderOn(w, device, size);
        // Without this a wrapper that painted only its background would pass, as the loop below
        // would have nothing to check.
        QVERIFY2(device.rects().size() > 1, "nothing painted beyond the background");
        QCOMPARE(device.rects().first().rect, QRectF(QPointF(0, 0), size));
        for (int i = 1; i < device.rects().size(); ++i) {
            const QRectF rect = device.rects().at(i).rect;
            QVERIFY2(isInside(rect, size), qPrintable(describe(rect)));
        }
        // Texts are expected only when they are switched on and the family has a text line: Code
        // 128 with text has some, EAN-13 without text has none, and PDF417 has none in either
        // case.
        const bool hasTextLine = familySamples().at(sample).below != Below::Nothing;
        QCOMPARE(device.texts().isEmpty(), !(showText && hasTextLine));
        for (const RecordedText& text : device.texts())
            QVERIFY2(isInside(textBox(text), size), qPrintable(text.text));
    }

    void beforeAnyFitTheSizeIsTheTextLine_data()
    {
        QTest::addColumn<bool>("showText");
        QTest::newRow("text") << true;
        QTest::newRow("no text") << false;
    }

    // Neither a module width nor a bar height is set here, so the bars add nothing. With text the
    // size is the text's advance by the gap plus one font height, and without text it is zero both
    // ways.
    void beforeAnyFitTheSizeIsTheTextLine()
    {
        QFETCH(bool, showText);
        ZintWrapper w;
        w.setData("Varnel-42");
        w.setShowText(showText);
        w.setTextGap(kGap);
        const QFontMetricsF metrics(w.textFont());
        const QSizeF expected =
            showText ? QSizeF(metrics.horizontalAdvance("Varnel-42"), kGap + metrics.height())
                     : QSizeF(0, 0);
        QCOMPARE(w.naturalSize(), expected);
    }

    void linearTextWiderThanTheBarsSetsTheWidth()
    {
        ZintWrapper w;
        configure(w, sampleNamed("Code 128"), 0.25, true);
        const double textWidth = QFontMetricsF(w.textFont()).horizontalAdvance("Varnel-42");
        // Precondition of the test: the bars are 134 * 0.25 = 33.5 wide, and the text has to be
        // wider in the font in use. If it were not, the comparison below would be about the bars.
        QVERIFY(134 * 0.25 < textWidth);
        QCOMPARE(w.naturalSize().width(), textWidth);
    }

    void pdf417HeightFollowsTheRowRatioNotTheBarHeight()
    {
        ZintWrapper w;
        w.setSymbology(BARCODE_PDF417);
        w.setData("hello");
        w.setModuleWidth(2);
        // Far above the expected height of 60, so any share of the bar height in the result would
        // show.
        w.setBarHeight(1000);
        w.setRowHeightRatio(5);
        // 86 modules of width 2 give 172; six rows, each 5 modules of 2 high, give 60.
        QCOMPARE(w.naturalSize(), QSizeF(86 * 2, 6 * 2 * 5));
    }

    void stackedCompositeRowsOfHeightZeroShareTheSymbolHeight_data()
    {
        // The rows are named after the numeric values that zint.h gives these symbologies.
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("primary");
        QTest::newRow("137") << int(BARCODE_RSS14STACK_CC) << QByteArray("0001234567890");
        QTest::newRow("138") << int(BARCODE_RSS14_OMNI_CC) << QByteArray("0001234567890");
        QTest::newRow("139") << int(BARCODE_RSS_EXPSTACK_CC)
                             << QByteArray("[01]00012345678905[10]ABC");
    }

    void stackedCompositeRowsOfHeightZeroShareTheSymbolHeight()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, primary);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData("[21]12345");
        w.setPrimaryMessage(primary);
        w.setModuleWidth(2);
        // Has to come before the symbol is read: nothing earlier in this test encodes, so the
        // height compared below belongs to the symbol this call leaves behind.
        const QSizeF size = w.naturalSize();
        // For the Stacked Omni symbol the height is 80 modules and the fixed rows take 14, so each
        // of its two zero rows gets (80 - 14) / 2 = 33. Counting those rows as nothing would give
        // 28 here instead of 160.
        QCOMPARE(size.height(), 2 * ZintWrapperTestAccess::symbol(w)->height);
    }

    void compositeOfFewRowsHasNoCompositeRows_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("showText");
        QTest::addColumn<double>("modules");
        QTest::addColumn<int>("below");
        const QByteArray ean = "123456789012";
        const QByteArray gs1 = "[01]00012345678905";
        // Below travels as an int, so the column needs no meta type for the enum.
        const int guard = int(Below::TextOrGuard);
        const int line = int(Below::TextLine);
        QTest::newRow("EAN 4 rows") << int(BARCODE_EANX_CC) << ean << 4 << true << 3.0 << guard;
        // Only the separator rows the matrix holds, as the painter paints them: two of three rows.
        QTest::newRow("EAN 3 rows") << int(BARCODE_EANX_CC) << ean << 3 << false << 2.0 << guard;
        QTest::newRow("UPC 4 rows")
            << int(BARCODE_UPCA_CC) << QByteArray("12345678901") << 4 << false << 3.0 << guard;
        QTest::newRow("GS1-128 2 rows")
            << int(BARCODE_EAN128_CC) << gs1 << 2 << true << 1.0 << line;
        QTest::newRow("GS1-128 1 row")
            << int(BARCODE_EAN128_CC) << gs1 << 1 << false << 1.0 << line;
    }

    void compositeOfFewRowsHasNoCompositeRows()
    {
        // The column modules is the height expected on top of the linear row, in units of the
        // separator ratio; the test multiplies it by the module width and by that ratio, both 2.
        QFETCH(int, symbology);
        QFETCH(QByteArray, primary);
        QFETCH(int, rows);
        QFETCH(bool, showText);
        QFETCH(double, modules);
        QFETCH(int, below);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData("[21]12345");
        w.setPrimaryMessage(primary);
        w.setShowText(showText);
        w.setModuleWidth(2);
        w.setBarHeight(kBar);
        w.setTextGap(kGap);
        w.setGuardExtension(kGuard);
        w.setSeparatorRatio(2);
        // The order matters. Encoding comes first because it sets the row count that setRows()
        // then lowers, and automatic encoding is off so that naturalSize() works on the shortened
        // symbol; a new encode would bring all its rows back.
        w.setNeedsEncode(false);
        QVERIFY(w.encode());
        ZintWrapperTestAccess::setRows(w, rows);
        const double textLine = kGap + QFontMetricsF(w.textFont()).height();
        // With three rows and no text, EAN comes to 40 + 2 * 2 * 2 = 48, and the guard extension
        // makes it 55. With four rows and text it is 40 + 3 * 2 * 2 = 52 plus the text line.
        double expected = kBar + modules * 2 * 2;
        // The text line and the guard extension never add up: the guards count only when no text
        // is shown, and only for the families that have them.
        if (showText)
            expected += textLine;
        else if (below == int(Below::TextOrGuard))
            expected += kGuard;
        QCOMPARE(w.naturalSize().height(), expected);
    }

    void eanLengthErrorIsTheMessageSize_data()
    {
        // The variant and the number of digits disagree in each row: variant 3 gets 11 or 7
        // digits, variant 2 gets 12 or 6.
        QTest::addColumn<int>("eanVariant");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("EAN-13, 11 digits") << 3 << QByteArray("12345678901");
        QTest::newRow("EAN-13, 7 digits") << 3 << QByteArray("1234567");
        QTest::newRow("EAN-8, 12 digits") << 2 << QByteArray("123456789012");
        QTest::newRow("EAN-8, 6 digits") << 2 << QByteArray("123456");
    }

    void eanLengthErrorIsTheMessageSize()
    {
        QFETCH(int, eanVariant);
        QFETCH(QByteArray, data);
        ZintWrapper w;
        w.setSymbology(BARCODE_EANX);
        w.setEanVariant(eanVariant);
        w.setData(data);
        // Module width and bar height are set so that a size taken from the bars would not be
        // mistaken for that of the message.
        w.setModuleWidth(2);
        w.setBarHeight(kBar);
        QVERIFY(w.encode()); // libzint takes the data; only the layout refuses it
        const QFontMetricsF metrics(ZintWrapperTestAccess::messageFont(w));
        const QSizeF expected(metrics.horizontalAdvance("error: Invalid Length Input!"),
                              metrics.height());
        QCOMPARE(w.naturalSize(), expected);
        RecordingDevice device;
        renderOn(w, device, expected);
        // One text and no more: the message takes the place of the symbol's digits and is not
        // drawn in addition to them.
        QCOMPARE(device.texts().size(), 1);
        QCOMPARE(device.texts().first().text, QStringLiteral("error: Invalid Length Input!"));
    }

    void eanCompositeWithPrimaryOfWrongLengthKeepsTheCompositeSize()
    {
        // libzint takes the check digit in the primary message, and encodes the same symbol as
        // without it; the painter shows its length message over that symbol's area instead.
        ZintWrapper with;
        configure(with, sampleNamed("EAN-13 composite"), 2, true);
        // Replaces the sample's 12 digits with the same 12 followed by the check digit 8. This is
        // the only difference between the two wrappers, so any difference in size would come from
        // it.
        with.setPrimaryMessage("1234567890128");
        ZintWrapper without;
        configure(without, sampleNamed("EAN-13 composite"), 2, true);
        QCOMPARE(with.naturalSize(), without.naturalSize());
        RecordingDevice device;
        renderOn(with, device, with.naturalSize());
        QCOMPARE(device.texts().size(), 1);
        QCOMPARE(device.texts().first().text,
                 QStringLiteral("error: Invalid Length Input in Linear Component!"));
    }

    void failedEncodeIsTheSizeOfThePaintedMessage_data()
    {
        // Each row makes the wrapper fail in another way: characters the symbology does not take,
        // no data, no primary message, and too much of either.
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("primary");
        QTest::newRow("EAN letters") << int(BARCODE_EANX) << QByteArray("12345abc") << QByteArray();
        QTest::newRow("Code 128 empty") << int(BARCODE_CODE128) << QByteArray() << QByteArray();
        QTest::newRow("composite without primary")
            << int(BARCODE_EAN128_CC) << QByteArray("[21]12345") << QByteArray();
        // The largest QR symbol holds 2953 bytes, so 8000 fit in no version.
        QTest::newRow("QR too long")
            << int(BARCODE_QRCODE) << QByteArray(8000, 'x') << QByteArray();
        QTest::newRow("primary too long")
            << int(BARCODE_EAN128_CC) << QByteArray("[21]12345") << QByteArray(200, '1');
    }

    void failedEncodeIsTheSizeOfThePaintedMessage()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, primary);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        w.setPrimaryMessage(primary);
        // Asked before painting and again after it. Both answers have to equal the painted
        // message, so a caller can reserve the space first and painting does not change it.
        const QSizeF before = w.naturalSize();
        RecordingDevice device;
        renderOn(w, device, QSizeF(400, 300));
        QCOMPARE(device.texts().size(), 1);
        const RecordedText message = device.texts().first();
        // The rows do not all fail with the same wording, so either prefix will do. The check
        // makes sure that the text measured below is an error message and not the symbol's own
        // text.
        QVERIFY(message.text.startsWith(QLatin1String("Error ")) ||
                message.text.startsWith(QLatin1String("error: ")));
        // Measured in the wrapper's message font without a device, as callers measure.
        const QFontMetricsF metrics(ZintWrapperTestAccess::messageFont(w));
        const QSizeF painted(metrics.horizontalAdvance(message.text), metrics.height());
        QCOMPARE(before, painted);
        QCOMPARE(w.naturalSize(), painted);
        // With a failed encode the natural size and the message size are the same thing.
        QCOMPARE(w.messageSize(), painted);
    }

    void messageSizeAfterSuccessIsEmpty()
    {
        ZintWrapper w;
        w.setData("Varnel-42");
        // Needed before the query: on a wrapper that has not encoded yet, messageSize() is not
        // empty, as the next test shows.
        QVERIFY(w.encode());
        QCOMPARE(w.messageSize(), QSizeF(0, 0));
    }

    void messageSizeBeforeAnyEncodeIsOneLineOfMessage()
    {
        // There is no libzint text yet: the size is that of the wrapper's own message for a
        // missing symbol, one line high.
        ZintWrapper w;
        const QSizeF size = w.messageSize();
        // Only a positive width is asked for, since the wording of that message is not fixed here;
        // the height is, at exactly one line.
        QVERIFY(size.width() > 0);
        QCOMPARE(size.height(), QFontMetricsF(ZintWrapperTestAccess::messageFont(w)).height());
    }

    void symbologyWithoutPainterHasNoSize_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("EAN with its check digit") << int(BARCODE_EANX_CHK) << QByteArray("123");
        QTest::newRow("UPC-A with its check digit") << int(BARCODE_UPCA_CHK) << QByteArray("123");
    }

    // Here the encode succeeds, so there is no message to measure, and the size stays zero
    // although a module width and a bar height are set. That sets it apart from a failed encode,
    // whose size is that of its message.
    void symbologyWithoutPainterHasNoSize()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        w.setModuleWidth(2);
        w.setBarHeight(kBar);
        QVERIFY(w.encode());
        QCOMPARE(w.naturalSize(), QSizeF(0, 0));
    }
};

// Font metrics need a running GUI application, which this main creates before the tests run. The
// moc file is included at the end because the Q_OBJECT class is defined in this source file and
// has to be complete by then.
QTEST_MAIN(TestNaturalSize)
#include "tst_naturalsize.moc"
