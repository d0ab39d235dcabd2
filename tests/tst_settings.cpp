// SPDX-License-Identifier: BSD-3-Clause
#include "painting.h"
#include "recorder.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QtTest>
#include <zint.h>

using Access = ZintWrapperTestAccess;

namespace
{

// A record in which every field differs from its default and from every other wrapper's.
ZintSettings unusualSettings()
{
    // The setters and applySettings() are compared for exact equality with these values, so each
    // one must be a value that the wrapper stores unchanged. No test encodes with this record, so
    // the values need not make up a valid symbol together.
    ZintSettings s;
    s.spareValue = 41;
    s.symbology = BARCODE_CODE39;
    s.inputMode = DATA_MODE;
    s.moduleWidth = 2.5;
    s.barHeight = 33.25;
    s.textFont = QFont(QStringLiteral("Liberation Serif"), 17);
    s.primaryMessage = "331234567890";
    s.data = "VARNEL-42";
    s.foregroundColor = QColor(10, 20, 30);
    s.backgroundColor = QColor(200, 210, 220);
    s.showText = false;
    s.textGap = 3.5;
    s.eanVariant = 2;
    s.guardExtension = 7.5;
    s.showQuietZoneMarks = true;
    s.rowHeightRatio = 5;
    s.pdf417Columns = 6;
    s.pdf417SecurityLevel = 4;
    s.microQrVersion = 3;
    s.microQrEccLevel = 2;
    s.qrVersion = 7;
    s.qrEccLevel = 4;
    s.aztecEccLevel = 3;
    s.aztecSize = 9;
    s.dataMatrixSize = 11;
    s.dataMatrixShape = 1;
    s.spareFlag = true;
    s.compositeType = 2;
    s.compositeRowRatio = 4;
    s.separatorRatio = 2;
    s.databarColumns = 3;
    s.code39CheckDigit = 1;
    s.msiCheckDigit = 2;
    s.eci = 26;
    s.structuredAppendIndex = 2;
    s.structuredAppendCount = 3;
    s.structuredAppendId = "label-7";
    s.readerInit = true;
    s.gs1GsSeparator = true;
    return s;
}

// The defaults as stated for the record, every field written out here rather than taken from the
// record's own initialisers, so that a changed default shows.
ZintSettings statedDefaults()
{
    // The record starts from its own initialisers, so a field not assigned below would be compared
    // with itself in defaultsAfterConstruction() and a changed default would pass. A new field
    // needs a line here, and one in compareRecords(), to be covered.
    ZintSettings s;
    s.spareValue = 0;
    s.symbology = BARCODE_CODE128;
    s.inputMode = UNICODE_MODE;
    s.moduleWidth = 0;
    s.barHeight = 0;
    s.textFont = QFont(QStringLiteral("Arial"), -1, -1, false);
    // The constructor takes its size in points only, so the pixel size has to be set afterwards.
    // It replaces the point size: a font of 15 points would not compare equal to this one.
    s.textFont.setPixelSize(15);
    // A null and an empty QByteArray compare equal, so the check holds for either form.
    s.primaryMessage = QByteArray();
    s.data = QByteArray();
    s.foregroundColor = QColor(0, 0, 0, 255);
    s.backgroundColor = QColor(255, 255, 255, 255);
    s.showText = true;
    s.textGap = 0;
    s.eanVariant = 3;
    s.guardExtension = 10.0;
    s.showQuietZoneMarks = false;
    s.rowHeightRatio = 3;
    s.pdf417Columns = 0;
    s.pdf417SecurityLevel = 0;
    s.microQrVersion = 0;
    s.microQrEccLevel = 0;
    s.qrVersion = 0;
    s.qrEccLevel = 1;
    s.aztecEccLevel = 0;
    s.aztecSize = 0;
    s.dataMatrixSize = 0;
    s.dataMatrixShape = 0;
    s.spareFlag = false;
    s.compositeType = 0;
    s.compositeRowRatio = 3;
    s.separatorRatio = 1;
    s.databarColumns = 0;
    s.code39CheckDigit = 0;
    s.msiCheckDigit = 0;
    s.eci = 0;
    s.structuredAppendIndex = 0;
    s.structuredAppendCount = 0;
    s.structuredAppendId = QByteArray();
    s.readerInit = false;
    s.gs1GsSeparator = false;
    return s;
}

// Sets every field of s through the wrapper's own setters.
void setThroughSetters(ZintWrapper& w, const ZintSettings& s)
{
    // The comparison comes after the last setter, so a setter that also altered a field written
    // earlier would be caught there. The font goes in through setTextFont(); its twin setFont() is
    // tried in fontAliasesShareOneField().
    w.setSymbology(s.symbology);
    w.setInputMode(s.inputMode);
    w.setModuleWidth(s.moduleWidth);
    w.setBarHeight(s.barHeight);
    w.setTextFont(s.textFont);
    w.setPrimaryMessage(s.primaryMessage);
    w.setData(s.data);
    w.setForegroundColor(s.foregroundColor);
    w.setBackgroundColor(s.backgroundColor);
    w.setShowText(s.showText);
    w.setTextGap(s.textGap);
    w.setEanVariant(s.eanVariant);
    w.setGuardExtension(s.guardExtension);
    w.setShowQuietZoneMarks(s.showQuietZoneMarks);
    w.setRowHeightRatio(s.rowHeightRatio);
    w.setPdf417Columns(s.pdf417Columns);
    w.setPdf417SecurityLevel(s.pdf417SecurityLevel);
    w.setMicroQrVersion(s.microQrVersion);
    w.setMicroQrEccLevel(s.microQrEccLevel);
    w.setQrVersion(s.qrVersion);
    w.setQrEccLevel(s.qrEccLevel);
    w.setAztecEccLevel(s.aztecEccLevel);
    w.setAztecSize(s.aztecSize);
    w.setDataMatrixSize(s.dataMatrixSize);
    w.setDataMatrixShape(s.dataMatrixShape);
    w.setSpareFlag(s.spareFlag);
    w.setCompositeType(s.compositeType);
    w.setCompositeRowRatio(s.compositeRowRatio);
    w.setSeparatorRatio(s.separatorRatio);
    w.setDatabarColumns(s.databarColumns);
    w.setCode39CheckDigit(s.code39CheckDigit);
    w.setMsiCheckDigit(s.msiCheckDigit);
    w.setEci(s.eci);
    w.setStructuredAppendIndex(s.structuredAppendIndex);
    w.setStructuredAppendCount(s.structuredAppendCount);
    w.setStructuredAppendId(s.structuredAppendId);
    w.setReaderInit(s.readerInit);
    w.setGs1GsSeparator(s.gs1GsSeparator);
}

// Every getter against the record, field by field.
void compareGetters(const ZintWrapper& w, const ZintSettings& s)
{
    // A mismatch makes QCOMPARE return from this helper only: the test is marked as failed, but
    // the calling test function runs on. The first differing field is therefore the only one
    // reported per call.
    QCOMPARE(w.symbology(), s.symbology);
    QCOMPARE(w.inputMode(), s.inputMode);
    QCOMPARE(w.moduleWidth(), s.moduleWidth);
    QCOMPARE(w.barHeight(), s.barHeight);
    QCOMPARE(w.textFont(), s.textFont);
    // Both font getters are held against the one font field of the record.
    QCOMPARE(w.font(), s.textFont);
    QCOMPARE(w.primaryMessage(), s.primaryMessage);
    QCOMPARE(w.data(), s.data);
    QCOMPARE(w.foregroundColor(), s.foregroundColor);
    QCOMPARE(w.backgroundColor(), s.backgroundColor);
    QCOMPARE(w.showText(), s.showText);
    QCOMPARE(w.textGap(), s.textGap);
    QCOMPARE(w.eanVariant(), s.eanVariant);
    QCOMPARE(w.guardExtension(), s.guardExtension);
    QCOMPARE(w.showQuietZoneMarks(), s.showQuietZoneMarks);
    QCOMPARE(w.rowHeightRatio(), s.rowHeightRatio);
    QCOMPARE(w.pdf417Columns(), s.pdf417Columns);
    QCOMPARE(w.pdf417SecurityLevel(), s.pdf417SecurityLevel);
    QCOMPARE(w.microQrVersion(), s.microQrVersion);
    QCOMPARE(w.microQrEccLevel(), s.microQrEccLevel);
    QCOMPARE(w.qrVersion(), s.qrVersion);
    QCOMPARE(w.qrEccLevel(), s.qrEccLevel);
    QCOMPARE(w.aztecEccLevel(), s.aztecEccLevel);
    QCOMPARE(w.aztecSize(), s.aztecSize);
    QCOMPARE(w.dataMatrixSize(), s.dataMatrixSize);
    QCOMPARE(w.dataMatrixShape(), s.dataMatrixShape);
    QCOMPARE(w.spareFlag(), s.spareFlag);
    QCOMPARE(w.compositeType(), s.compositeType);
    QCOMPARE(w.compositeRowRatio(), s.compositeRowRatio);
    QCOMPARE(w.separatorRatio(), s.separatorRatio);
    QCOMPARE(w.databarColumns(), s.databarColumns);
    QCOMPARE(w.code39CheckDigit(), s.code39CheckDigit);
    QCOMPARE(w.msiCheckDigit(), s.msiCheckDigit);
    QCOMPARE(w.eci(), s.eci);
    QCOMPARE(w.structuredAppendIndex(), s.structuredAppendIndex);
    QCOMPARE(w.structuredAppendCount(), s.structuredAppendCount);
    QCOMPARE(w.structuredAppendId(), s.structuredAppendId);
    QCOMPARE(w.readerInit(), s.readerInit);
    QCOMPARE(w.gs1GsSeparator(), s.gs1GsSeparator);
}

// The two records, every field.
void compareRecords(const ZintSettings& a, const ZintSettings& b)
{
    // The fields are compared singly so that a failure names the one that differs. As in
    // compareGetters(), a mismatch ends this helper and not its caller. spareValue is checked here
    // but has no line in compareGetters().
    QCOMPARE(a.spareValue, b.spareValue);
    QCOMPARE(a.symbology, b.symbology);
    QCOMPARE(a.inputMode, b.inputMode);
    QCOMPARE(a.moduleWidth, b.moduleWidth);
    QCOMPARE(a.barHeight, b.barHeight);
    QCOMPARE(a.textFont, b.textFont);
    QCOMPARE(a.primaryMessage, b.primaryMessage);
    QCOMPARE(a.data, b.data);
    QCOMPARE(a.foregroundColor, b.foregroundColor);
    QCOMPARE(a.backgroundColor, b.backgroundColor);
    QCOMPARE(a.showText, b.showText);
    QCOMPARE(a.textGap, b.textGap);
    QCOMPARE(a.eanVariant, b.eanVariant);
    QCOMPARE(a.guardExtension, b.guardExtension);
    QCOMPARE(a.showQuietZoneMarks, b.showQuietZoneMarks);
    QCOMPARE(a.rowHeightRatio, b.rowHeightRatio);
    QCOMPARE(a.pdf417Columns, b.pdf417Columns);
    QCOMPARE(a.pdf417SecurityLevel, b.pdf417SecurityLevel);
    QCOMPARE(a.microQrVersion, b.microQrVersion);
    QCOMPARE(a.microQrEccLevel, b.microQrEccLevel);
    QCOMPARE(a.qrVersion, b.qrVersion);
    QCOMPARE(a.qrEccLevel, b.qrEccLevel);
    QCOMPARE(a.aztecEccLevel, b.aztecEccLevel);
    QCOMPARE(a.aztecSize, b.aztecSize);
    QCOMPARE(a.dataMatrixSize, b.dataMatrixSize);
    QCOMPARE(a.dataMatrixShape, b.dataMatrixShape);
    QCOMPARE(a.spareFlag, b.spareFlag);
    QCOMPARE(a.compositeType, b.compositeType);
    QCOMPARE(a.compositeRowRatio, b.compositeRowRatio);
    QCOMPARE(a.separatorRatio, b.separatorRatio);
    QCOMPARE(a.databarColumns, b.databarColumns);
    QCOMPARE(a.code39CheckDigit, b.code39CheckDigit);
    QCOMPARE(a.msiCheckDigit, b.msiCheckDigit);
    QCOMPARE(a.eci, b.eci);
    QCOMPARE(a.structuredAppendIndex, b.structuredAppendIndex);
    QCOMPARE(a.structuredAppendCount, b.structuredAppendCount);
    QCOMPARE(a.structuredAppendId, b.structuredAppendId);
    QCOMPARE(a.readerInit, b.readerInit);
    QCOMPARE(a.gs1GsSeparator, b.gs1GsSeparator);
}

// The brush colours of the filled rectangles, the background fill (the first one) left out.
QSet<QRgb> barColours(const RecordingDevice& device)
{
    // With no rectangle, or the background alone, the set stays empty and a comparison with a
    // one-colour set fails, so a symbol painted without bars cannot pass.
    QSet<QRgb> colours;
    for (int i = 1; i < device.rects().size(); ++i)
        colours.insert(device.rects()[i].brush.color().rgba());
    return colours;
}

} // namespace

// Tests of the wrapper's separate pieces of state: the settings record, the two brushes, the
// encoded symbol and the flag that asks for a new encoding. They pin down which calls change which
// piece, partly through the getters and the access class, partly by painting on a recording
// device. Qt Test runs the private slots as tests, with a slot ending in _data supplying the rows
// for its namesake. Each test builds its own wrappers, so none depends on the order.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAfterConstruction()
    {
        // A value-initialised record is the one source of the defaults: a new wrapper holds it,
        // and it holds the stated values.
        ZintWrapper w;
        // Two steps tell the causes apart: a failure here means that an initialiser of the record
        // changed, a failure in the next line that the constructor departs from the record.
        compareRecords(ZintSettings{}, statedDefaults());
        compareRecords(w.currentSettings(), ZintSettings{});
        compareGetters(w, statedDefaults());
        // The brushes are not fields of the record, so the comparisons above say nothing about
        // them.
        QCOMPARE(Access::foregroundBrush(w), QBrush(Qt::black, Qt::SolidPattern));
        QCOMPARE(Access::backgroundBrush(w), QBrush(Qt::white, Qt::SolidPattern));
    }

    void settersWriteTheirOwnField()
    {
        // Each setter must reach exactly its field: a cross-wired pair shows as a mismatch here.
        ZintWrapper w;
        ZintSettings s = unusualSettings();
        setThroughSetters(w, s);
        // unusualSettings() put 41 here while the wrapper still holds its default 0, so the
        // expected value has to go back to 0 before the records are compared.
        s.spareValue = 0; // no setter reaches it
        compareRecords(w.currentSettings(), s);
        compareGetters(w, s);
    }

    // Writes through each name and reads through the other, in both directions. The second font
    // differs from the first, so the last check cannot pass on what the first write left behind.
    void fontAliasesShareOneField()
    {
        ZintWrapper w;
        const QFont f(QStringLiteral("Liberation Mono"), 21);
        w.setFont(f);
        QCOMPARE(w.textFont(), f);
        const QFont g(QStringLiteral("Liberation Serif"), 9);
        w.setTextFont(g);
        QCOMPARE(w.font(), g);
    }

    // Applying a record must carry over its fields and nothing else: the target keeps its own
    // brushes and its encoded symbol, and is marked for a new encoding.
    void snapshotAppliedToAnotherWrapper()
    {
        ZintWrapper first;
        first.applySettings(unusualSettings());
        // The brush and the flag lie outside the record. Both are given values opposite to what is
        // expected of the second wrapper, so either one leaking through the snapshot would fail
        // the checks below.
        first.setForegroundBrush(QBrush(Qt::green));
        first.setNeedsEncode(false);

        ZintWrapper second;
        second.setData("ABC");
        QVERIFY(second.encode());
        // Taken before the settings are applied, to show later that the same symbol is still held.
        const zint_symbol* encoded = Access::symbol(second);
        second.applySettings(first.currentSettings());

        compareRecords(second.currentSettings(), first.currentSettings());
        compareGetters(second, unusualSettings());
        // applySettings() is the way in for this field, which setThroughSetters() cannot reach.
        QCOMPARE(second.currentSettings().spareValue, 41);
        QCOMPARE(Access::foregroundBrush(second), QBrush(Qt::black, Qt::SolidPattern));
        QCOMPARE(Access::backgroundBrush(second), QBrush(Qt::white, Qt::SolidPattern));
        QVERIFY(Access::needsEncode(second));
        // This has to precede the next line: on a mismatch the test returns here, so the text is
        // read only through a pointer that the wrapper still holds.
        QCOMPARE(Access::symbol(second), encoded);
        // The data setting is "VARNEL-42" by now, so finding "ABC" shows that applying settings
        // did not encode again. The cast is needed because Zint stores the text as unsigned char.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(encoded->text)), QByteArray("ABC"));
    }

    // The colour settings reach the text while the bars and the background follow the brushes. The
    // first half sets only colours and expects black bars on white; the second sets only brushes
    // and expects both fills to change.
    void colourChangesTextOnlyBrushChangesBars()
    {
        ZintWrapper w;
        w.setData("Colours");
        w.setForegroundColor(Qt::red);
        w.setBackgroundColor(Qt::blue);
        w.fitToArea(400, 120);
        RecordingDevice device;
        renderOn(w, device, QSizeF(400, 120));
        QCOMPARE(device.texts().size(), 1);
        QCOMPARE(device.texts()[0].color, QColor(Qt::red));
        // The first recorded rectangle is the background fill. It stays white although the
        // background colour is now blue.
        QCOMPARE(device.rects()[0].brush.color(), QColor(Qt::white));
        QCOMPARE(barColours(device), QSet<QRgb>{QColor(Qt::black).rgba()});

        w.setForegroundBrush(QBrush(Qt::red));
        w.setBackgroundBrush(QBrush(Qt::yellow));
        // Without this the first rectangle would still be the white background of the earlier
        // painting, and barColours() would mix in its black bars.
        device.clear();
        renderOn(w, device, QSizeF(400, 120));
        QCOMPARE(device.rects()[0].brush.color(), QColor(Qt::yellow));
        QCOMPARE(barColours(device), QSet<QRgb>{QColor(Qt::red).rgba()});
    }

    // The same split between colour and brush as with the setters, for a colour that arrives in a
    // whole record: the text turns dark green and the bars stay black.
    void appliedColoursDoNotRebuildBrushes()
    {
        ZintWrapper w;
        w.setData("Colours");
        // Starting from the wrapper's current record keeps the data set above; a fresh record
        // would replace it with the empty default.
        ZintSettings s = w.currentSettings();
        s.foregroundColor = Qt::darkGreen;
        w.applySettings(s);
        w.fitToArea(400, 120);
        RecordingDevice device;
        renderOn(w, device, QSizeF(400, 120));
        QCOMPARE(device.texts()[0].color, QColor(Qt::darkGreen));
        QCOMPARE(barColours(device), QSet<QRgb>{QColor(Qt::black).rgba()});
    }

    // With the flag off, encode() succeeds but keeps the symbol it has, whatever the settings say
    // since. Painting and hasHumanReadableText() follow that symbol, until the flag is set again.
    void heldSymbolSurvivesSettingChanges()
    {
        ZintWrapper w;
        w.setData("KEEP");
        // The flag goes off before there is any symbol, and the first encode() must produce one
        // all the same.
        w.setNeedsEncode(false);
        QVERIFY(w.encode());
        const zint_symbol* encoded = Access::symbol(w);
        w.setSymbology(BARCODE_QRCODE);
        w.setData("something else");
        QVERIFY(w.encode());
        QCOMPARE(Access::symbol(w), encoded);
        // The answer comes from the held Code 128 symbol. Judged by the symbology now set, QR, it
        // would be false.
        QVERIFY(w.hasHumanReadableText());

        w.fitToArea(400, 120);
        RecordingDevice device;
        renderOn(w, device, QSizeF(400, 120));
        QCOMPARE(device.texts().size(), 1);
        QCOMPARE(device.texts()[0].text, QStringLiteral("KEEP"));

        // Now the changed settings count: the new symbol is a QR code, which has no text line.
        w.setNeedsEncode(true);
        QVERIFY(w.encode());
        QVERIFY(!w.hasHumanReadableText());
    }

    // Sizes set after fitToArea() must be painted as given, so no further fit may come between the
    // setters and the rendering.
    void callerSizesTakeEffectWithoutFit()
    {
        ZintWrapper w;
        w.setData("SIZE");
        w.setShowText(false);
        w.fitToArea(400, 100);
        w.setModuleWidth(3);
        w.setBarHeight(17);
        RecordingDevice device;
        renderOn(w, device, QSizeF(400, 100));
        // Keeps the loop below from passing without having checked a single bar.
        QVERIFY(device.rects().size() > 1);
        for (int i = 1; i < device.rects().size(); ++i) {
            // Each dark module is filled on its own here, as no joining fill style was set.
            // Joined, a bar two modules wide would be recorded as 6.0 and fail.
            QCOMPARE(device.rects()[i].rect.width(), 3.0);
            QCOMPARE(device.rects()[i].rect.height(), 17.0);
        }
    }

    // The rows pair symbologies that look alike but differ in the answer, such as DataBar Stacked
    // and its omnidirectional form with the same data. For composites the primary message holds
    // the linear part and the data holds the 2D component.
    void humanReadableTextOfEncodedSymbol_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Code 128") << BARCODE_CODE128 << QByteArray("A1") << QByteArray() << true;
        QTest::newRow("Code 39") << BARCODE_CODE39 << QByteArray("A1") << QByteArray() << true;
        // Twelve digits leave the thirteenth, the check digit, to Zint. The UPC-A and 13-digit
        // DataBar rows leave theirs out in the same way.
        QTest::newRow("EAN-13") << BARCODE_EANX << QByteArray("123456789012") << QByteArray()
                                << true;
        QTest::newRow("UPC-A") << BARCODE_UPCA << QByteArray("12345678901") << QByteArray() << true;
        QTest::newRow("UPC-E") << BARCODE_UPCE << QByteArray("1234567") << QByteArray() << true;
        QTest::newRow("DataBar Stacked")
            << BARCODE_RSS14STACK << QByteArray("1234567890123") << QByteArray() << true;
        QTest::newRow("Stacked Omni")
            << BARCODE_RSS14STACK_OMNI << QByteArray("1234567890123") << QByteArray() << false;
        // Here the item number is written with its check digit: the digits 1234567890123, weighted
        // 3 and 1 in turn, add up to 109, and 1 more makes a multiple of ten.
        QTest::newRow("Expanded Stacked")
            << BARCODE_RSS_EXPSTACK << QByteArray("[01]12345678901231") << QByteArray() << false;
        QTest::newRow("UPC-E composite")
            << BARCODE_UPCE_CC << QByteArray("[99]1234-abcd") << QByteArray("0123456") << true;
        // DataBar Stacked has text when it stands alone, in a row above, but not as part of a
        // composite.
        QTest::newRow("Stacked composite") << BARCODE_RSS14STACK_CC << QByteArray("[99]1234-abcd")
                                           << QByteArray("1234567890123") << false;
        QTest::newRow("QR") << BARCODE_QRCODE << QByteArray("text") << QByteArray() << false;
        QTest::newRow("PDF417") << BARCODE_PDF417 << QByteArray("text") << QByteArray() << false;
    }

    void humanReadableTextOfEncodedSymbol()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, primary);
        QFETCH(bool, expected);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        w.setPrimaryMessage(primary);
        // Before encoding the answer is no for every row, even those that expect text, since it
        // depends on an encoded symbol and not on the symbology chosen.
        QVERIFY(!w.hasHumanReadableText());
        QVERIFY(w.encode());
        QCOMPARE(w.hasHumanReadableText(), expected);
    }
};

// The generated main() creates the application object before the tests run, which fonts and text
// painting need. The include after it brings in the meta-object code for a Q_OBJECT class defined
// in a source file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
