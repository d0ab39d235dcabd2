// SPDX-License-Identifier: BSD-3-Clause
// Encoding through libzint: symbol lifetime, reuse, options, results and the module test.

#include "wrapperaccess.h"
#include "zintcalls.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QtTest>
#include <zint.h>

// Drives ZintWrapper through whole encodes and checks both what it reports and what it hands to
// libzint. ZintCalls counts creates, encodes and deletes, keeps the input of the last encode, and
// can force a result or a failed create; ZintWrapperTestAccess reaches the wrapper's symbol and
// last error. A typical test sets data and options, calls encode(), then compares the counters,
// the recorded input or the wrapper's answers. The counters are shared by the tests, so each one
// counts from the reset that init() makes. Settings for the fakes must be in place before the
// encode they are meant for.
class TestEncode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one, so
    // exact counts such as one encode hold per row.
    void init() { ZintCalls::reset(); }

    void newWrapperHasNoSymbol()
    {
        {
            // The inner scope ends the wrapper's life before the counters are read, so a delete
            // made by its destructor would be counted too.
            ZintWrapper w;
            QVERIFY(w.hasError());
            QVERIFY(w.isTextEmpty());
            QCOMPARE(ZintWrapperTestAccess::lastError(w), 2);
            QVERIFY(!ZintWrapperTestAccess::symbol(w));
            QVERIFY(!w.isModuleSet(0, 0));
        }
        // One sum covers the three counters: a wrapper that is built, queried and destroyed
        // without an encode makes no libzint call of these kinds.
        QCOMPARE(ZintCalls::creates + ZintCalls::encodes + ZintCalls::deletes, 0);
    }

    void defaultsAfterConstruction()
    {
        ZintWrapper w;
        // 20 is Code 128, the symbology in effect in the tests here that set only data.
        QCOMPARE(w.symbology(), 20);
        QCOMPARE(w.inputMode(), 1);
        QCOMPARE(w.qrEccLevel(), 1);
        QCOMPARE(w.eanVariant(), 3);
        QCOMPARE(w.rowHeightRatio(), 3);
        QCOMPARE(w.compositeRowRatio(), 3);
        QCOMPARE(w.separatorRatio(), 1);
        QCOMPARE(w.guardExtension(), 10.0);
        QVERIFY(w.showText());
        QCOMPARE(w.textFont().family(), QStringLiteral("Arial"));
        QCOMPARE(w.textFont().pixelSize(), 15);
        QCOMPARE(w.foregroundColor(), QColor(0, 0, 0, 255));
        QCOMPARE(w.backgroundColor(), QColor(255, 255, 255, 255));
        QCOMPARE(w.moduleWidth(), 0.0);
        QCOMPARE(w.barHeight(), 0.0);
        QVERIFY(w.data().isEmpty());
        QVERIFY(w.primaryMessage().isEmpty());
    }

    // Two encodes make two symbols. The second encode deletes the first symbol, and the second is
    // still held when the counts are compared, so there is one delete and not two.
    void everyEncodeStartsAfresh()
    {
        ZintWrapper w;
        w.setData("12345");
        QVERIFY(w.encode());
        QVERIFY(w.encode());
        QCOMPARE(ZintCalls::creates, 2);
        QCOMPARE(ZintCalls::encodes, 2);
        QCOMPARE(ZintCalls::deletes, 1);
    }

    void destructorDeletesTheSymbol()
    {
        {
            ZintWrapper w;
            w.setData("12345");
            w.encode();
        }
        // Compared with creates rather than with a number: whatever was created must be gone once
        // the wrapper is.
        QCOMPARE(ZintCalls::deletes, ZintCalls::creates);
    }

    // With needsEncode off, an existing symbol is kept even when data and symbology change, so the
    // wrapper's settings and its symbol can disagree. Queries then answer for the symbol, not for
    // the settings.
    void reuseKeepsTheEarlierSymbol()
    {
        ZintWrapper w;
        w.setNeedsEncode(false);
        w.setData("first");
        QVERIFY(w.encode()); // no symbol yet: it still creates and encodes
        QCOMPARE(ZintCalls::encodes, 1);
        const zint_symbol* first = ZintWrapperTestAccess::symbol(w);
        // QString takes a copy of the text here. Keeping only the pointer would compare the
        // symbol's buffer with itself later and prove nothing.
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(first->text));
        w.setData("a different text");
        w.setSymbology(BARCODE_QRCODE);
        QVERIFY(w.encode());
        QCOMPARE(ZintCalls::encodes, 1);
        // The same address together with an unchanged encode count shows that the symbol was
        // neither replaced nor encoded again in place.
        QCOMPARE(ZintWrapperTestAccess::symbol(w), first);
        QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(first->text)), text);
        QVERIFY(w.hasHumanReadableText()); // still the Code 128 encoded first
    }

    // The stored outcome is reused along with the symbol. Twelve digits are valid EAN data, so the
    // second false can come only from the first encode's failure.
    void reuseAnswersTheEarlierFailure()
    {
        ZintWrapper w;
        w.setSymbology(BARCODE_EANX);
        w.setData("not digits");
        QVERIFY(!w.encode());
        w.setNeedsEncode(false);
        w.setData("123456789012");
        QVERIFY(!w.encode());
        QCOMPARE(ZintCalls::encodes, 1);
    }

    // Success is not simply a result below some limit: 2 fails although 3 and 4 succeed. A check
    // such as result < 5 would pass 2 wrongly, and result < 2 would refuse 3 and 4.
    void resultsThatCountAsSuccess_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("success");
        QTest::newRow("0 ok") << 0 << true;
        QTest::newRow("1 warning") << 1 << true;
        QTest::newRow("2 invalid option") << 2 << false;
        QTest::newRow("3 uses ECI") << 3 << true;
        QTest::newRow("4 non-compliant") << 4 << true;
        QTest::newRow("5 too long") << 5 << false;
        QTest::newRow("6 invalid data") << 6 << false;
        QTest::newRow("9 encoding problem") << 9 << false;
    }

    void resultsThatCountAsSuccess()
    {
        QFETCH(int, result);
        QFETCH(bool, success);
        ZintWrapper w;
        w.setData("12345");
        // The data is valid Code 128, so the outcome depends on the forced result alone.
        ZintCalls::forcedResult = result;
        QCOMPARE(w.encode(), success);
        QCOMPARE(w.hasError(), !success);
        QCOMPARE(w.isTextEmpty(), !success);
        QCOMPARE(ZintWrapperTestAccess::lastError(w), result);
        // A linear symbol has one row. After a failure the size reads as 0 by 0, so loops over
        // rows and columns do nothing.
        QCOMPARE(w.rowCount(), success ? 1 : 0);
        QCOMPARE(w.columnCount() > 0, success);
    }

    // Results 3 and 4 are libzint warnings that come with a usable symbol. Treating each nonzero
    // result as an error would lose these texts.
    void nonLatinTextIsASuccess_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::newRow("Latin-1") << QStringLiteral("Zoë Müller") << 0;
        QTest::newRow("Polish, ECI") << QStringLiteral("Łukasz Żółć") << 3;
        QTest::newRow("Cyrillic, Shift JIS") << QStringLiteral("Анна Павлова") << 4;
        QTest::newRow("emoji, ECI") << QStringLiteral("Ana 😀") << 3;
    }

    void nonLatinTextIsASuccess()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        ZintWrapper w;
        w.setSymbology(BARCODE_QRCODE);
        w.setData(text.toUtf8());
        QVERIFY(w.encode());
        QCOMPARE(ZintWrapperTestAccess::lastError(w), result);
        QVERIFY(!w.hasError());
    }

    // Without a symbol each query, the fit and the painting must still work, as there is no symbol
    // to read a size, a text or a message from.
    void failedCreateFailsWithoutACrash()
    {
        ZintWrapper w;
        w.setData("12345");
        ZintCalls::failCreate = true;
        QVERIFY(!w.encode());
        QVERIFY(w.hasError());
        QVERIFY(w.isTextEmpty());
        QCOMPARE(w.rowCount(), 0);
        QVERIFY(!w.isModuleSet(0, 0));
        w.fitToArea(100, 100);
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        w.render(&painter, QRectF(0, 0, 100, 100));
        painter.end();
        // The image began red, so white in the far corner shows that the background is painted
        // even when there is no symbol.
        QCOMPARE(QColor(image.pixel(99, 99)), QColor(Qt::white));
        // The failure must not stick: the same wrapper encodes once a symbol can be created again.
        ZintCalls::failCreate = false;
        QVERIFY(w.encode());
    }

    // Where a symbology takes no value for an option, the expected number is what libzint starts
    // with: -1 for option1, 0 for option2 and option3. MSI, for example, expects -1, 2, 0, as only
    // its check digit setting applies.
    void optionsBySymbology_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<int>("option1");
        QTest::addColumn<int>("option2");
        QTest::addColumn<int>("option3");
        // Each setting below gets a distinct value, so a wrong mapping shows.
        const QByteArray gs1 = "[21]A12345678";
        QTest::newRow("Code 39") << 8 << QByteArray("ABC") << QByteArray() << -1 << 1 << 0;
        QTest::newRow("MSI") << 47 << QByteArray("123") << QByteArray() << -1 << 2 << 0;
        QTest::newRow("PDF417") << 55 << QByteArray("abc") << QByteArray() << 3 << 4 << 0;
        QTest::newRow("HIBC PDF417") << 106 << QByteArray("ABC") << QByteArray() << 3 << 4 << 0;
        QTest::newRow("HIBC Data Matrix")
            << 102 << QByteArray("ABC") << QByteArray() << -1 << 6 << 7;
        QTest::newRow("MicroPDF417") << 84 << QByteArray("abc") << QByteArray() << 3 << 4 << 0;
        QTest::newRow("QR") << 58 << QByteArray("abc") << QByteArray() << 2 << 5 << 0;
        QTest::newRow("HIBC QR") << 104 << QByteArray("ABC") << QByteArray() << 2 << 5 << 0;
        QTest::newRow("Data Matrix") << 71 << QByteArray("abc") << QByteArray() << -1 << 6 << 7;
        QTest::newRow("Expanded Stacked")
            << 81 << QByteArray("[01]12345678901231") << QByteArray() << -1 << 8 << 0;
        QTest::newRow("Aztec") << 92 << QByteArray("abc") << QByteArray() << 9 << 10 << 0;
        QTest::newRow("Micro QR") << 97 << QByteArray("abc") << QByteArray() << 11 << 12 << 0;
        QTest::newRow("EAN composite") << 130 << gs1 << QByteArray("331234567890") << 13 << 0 << 0;
        QTest::newRow("DataBar Omni composite")
            << 138 << gs1 << QByteArray("[01]12345678901231") << 13 << 0 << 0;
        QTest::newRow("Expanded Stacked composite")
            << 139 << gs1 << QByteArray("[01]12345678901231") << 13 << 8 << 0;
        QTest::newRow("Code 128 takes none")
            << 20 << QByteArray("abc") << QByteArray() << -1 << 0 << 0;
    }

    // All settings are made for each row, whatever the symbology, so a value that belongs to
    // another symbology shows up as a wrong option.
    void optionsBySymbology()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, primary);
        QFETCH(int, option1);
        QFETCH(int, option2);
        QFETCH(int, option3);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        w.setPrimaryMessage(primary);
        w.setCode39CheckDigit(1);
        w.setMsiCheckDigit(2);
        w.setPdf417SecurityLevel(3);
        w.setPdf417Columns(4);
        w.setQrEccLevel(2);
        w.setQrVersion(5);
        w.setDataMatrixSize(6);
        w.setDataMatrixShape(7);
        w.setDatabarColumns(8);
        w.setAztecEccLevel(9);
        w.setAztecSize(10);
        w.setMicroQrEccLevel(11);
        w.setMicroQrVersion(12);
        w.setCompositeType(13);
        // The result is ignored because libzint may refuse some of these values. The input is
        // recorded either way, and that is what is compared.
        w.encode();
        QCOMPARE(ZintCalls::encodes, 1);
        QCOMPARE(ZintCalls::lastInput.option1, option1);
        QCOMPARE(ZintCalls::lastInput.option2, option2);
        QCOMPARE(ZintCalls::lastInput.option3, option3);
    }

    // The data modes reach the symbol as libzint's fields; GS1 data makes its warnings failures.
    void dataModesReachTheSymbol()
    {
        ZintWrapper w;
        w.setSymbology(BARCODE_DATAMATRIX);
        w.setData("abc");
        w.setEci(26);
        w.setStructuredAppendIndex(2);
        w.setStructuredAppendCount(3);
        // 32 bytes fill the ID field completely, leaving no room for a terminating zero. That is
        // why the comparison below passes the length instead of reading a C string.
        w.setStructuredAppendId(QByteArray(32, 'I'));
        w.setReaderInit(true);
        w.setGs1GsSeparator(true);
        // libzint refuses these together; what it was given is what counts here.
        w.encode();
        QCOMPARE(ZintCalls::encodes, 1);
        const ZintCalls::EncodeInput& in = ZintCalls::lastInput;
        QCOMPARE(in.eci, 26);
        QCOMPARE(in.structapp.index, 2);
        QCOMPARE(in.structapp.count, 3);
        QCOMPARE(QByteArray(in.structapp.id, 32), QByteArray(32, 'I'));
        QCOMPARE(in.outputOptions, READER_INIT | GS1_GS_SEPARATOR);
        QCOMPARE(in.warnLevel, WARN_DEFAULT);
        w.setReaderInit(false);
        w.setEci(0);
        // A count of 0 switches structured append off, although the index and the ID set above
        // remain in the wrapper.
        w.setStructuredAppendCount(0);
        w.setInputMode(GS1_MODE);
        w.setData("[01]09506000134352");
        QVERIFY(w.encode());
        QCOMPARE(ZintCalls::lastInput.warnLevel, WARN_FAIL_ALL);
        QCOMPARE(ZintCalls::lastInput.outputOptions, GS1_GS_SEPARATOR);
        // An ID longer than libzint's field is refused before libzint sees it.
        w.setStructuredAppendCount(2);
        w.setStructuredAppendId(QByteArray(33, 'I'));
        // Earlier encodes in this test have already been counted, so the refusal is measured
        // against the count at this point.
        const int encodes = ZintCalls::encodes;
        QVERIFY(!w.encode());
        QCOMPARE(ZintCalls::encodes, encodes);
        QCOMPARE(w.errorText(), QStringLiteral("error: Structured append ID longer than 32 bytes"));
    }

    // The limit lies between 127 and 128 bytes: libzint's primary field has 128, and the last is
    // needed for the terminating zero.
    void primaryMessageLimits_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("reachesLibzint");
        QTest::newRow("127 bytes") << 127 << true;
        QTest::newRow("128 bytes") << 128 << false;
        QTest::newRow("4096 bytes") << 4096 << false;
    }

    void primaryMessageLimits()
    {
        QFETCH(int, length);
        QFETCH(bool, reachesLibzint);
        ZintWrapper w;
        w.setSymbology(BARCODE_QRCODE);
        w.setData("abc");
        const QByteArray primary(length, '7');
        w.setPrimaryMessage(primary);
        const bool encoded = w.encode();
        QCOMPARE(ZintCalls::encodes, reachesLibzint ? 1 : 0);
        if (reachesLibzint) {
            QVERIFY(encoded);
            QCOMPARE(QByteArray(ZintCalls::lastInput.primary), primary);
            return;
        }
        // Refused rather than cut: the encode fails with a message of its own.
        QVERIFY(!encoded);
        QVERIFY(w.hasError());
        // A refused encode still leaves a symbol behind, and the wrapper's message is read from
        // its errtxt.
        const QString message = QString::fromUtf8(ZintWrapperTestAccess::symbol(w)->errtxt);
        QVERIFY2(message.contains(QStringLiteral("Primary Message")), qPrintable(message));
    }

    // Modules are packed with the lowest bit first: column c is bit c % 8 of byte c / 8. Column 7
    // is thus 0x80 in byte 0 and column 8 is 0x01 in byte 1, which checks the step from one byte
    // to the next.
    void moduleTestReadsEightModulesPerByte()
    {
        ZintWrapper w;
        w.setData("12345");
        QVERIFY(w.encode());
        zint_symbol* s = ZintWrapperTestAccess::symbol(w);
        // The Code 128 symbol has a single row. Without a second one, row 1 would be out of range
        // and the bits set below would not be looked at.
        s->rows = 2;
        s->width = 20;
        memset(s->encoded_data[1], 0, sizeof s->encoded_data[1]);
        s->encoded_data[1][1] = 0x01; // column 8
        s->encoded_data[1][0] = 0x80; // column 7
        QVERIFY(w.isModuleSet(1, 8));
        QVERIFY(w.isModuleSet(1, 7));
        QVERIFY(!w.isModuleSet(1, 6));
        QVERIFY(!w.isModuleSet(1, 9));
    }

    void moduleTestOutsideTheMatrix_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("negative row") << -1 << 0;
        QTest::newRow("negative column") << 0 << -1;
        // The symbol has one row, so row 1 is the first index past the end.
        QTest::newRow("row past rows") << 1 << 0;
        QTest::newRow("column past width") << 0 << 10000;
        QTest::newRow("far away") << 1000000 << 1000000;
        QTest::newRow("minimum int") << INT_MIN << INT_MIN;
    }

    void moduleTestOutsideTheMatrix()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        ZintWrapper w;
        w.setData("12345");
        QVERIFY(w.encode());
        zint_symbol* s = ZintWrapperTestAccess::symbol(w);
        // With each bit set, a false answer can come only from the range check and not from a
        // module that happens to be light. The test of (0, 0) confirms that the bits are seen.
        memset(s->encoded_data, 0xff, sizeof s->encoded_data);
        QVERIFY(!w.isModuleSet(row, column));
        QVERIFY(w.isModuleSet(0, 0));
    }

    void moduleTestMatchesTheMatrix()
    {
        // A QR symbol's finder pattern: a dark 7x7 ring with a light ring inside it.
        ZintWrapper w;
        w.setSymbology(BARCODE_QRCODE);
        w.setData("hello");
        // No encode() comes before this: asking for the row count brings the encode about, and the
        // module tests below rely on it.
        QCOMPARE(w.rowCount(), 21);
        QCOMPARE(w.columnCount(), 21);
        for (int i = 0; i < 7; ++i) {
            QVERIFY(w.isModuleSet(0, i));
            QVERIFY(w.isModuleSet(6, i));
            QVERIFY(w.isModuleSet(i, 0));
            // Column 20 is the outer edge of the finder pattern in the top right corner, which
            // spans columns 14 to 20.
            QVERIFY(w.isModuleSet(i, 20));
        }
        for (int i = 1; i < 6; ++i)
            QVERIFY(!w.isModuleSet(1, i));
        QVERIFY(!w.isModuleSet(0, 7)); // the separator
        // The centre of the dark 3x3 core inside the light ring.
        QVERIFY(w.isModuleSet(3, 3));
    }

    // Asking for the text does not start an encode, unlike asking for the row count, so it reads
    // as empty until encode() has run.
    void textOfTheEncodedSymbol()
    {
        ZintWrapper w;
        w.setData("12345");
        QVERIFY(w.isTextEmpty()); // not encoded yet
        QVERIFY(w.encode());
        QVERIFY(!w.isTextEmpty());
        w.setSymbology(BARCODE_QRCODE);
        QVERIFY(w.encode());
        QVERIFY(w.isTextEmpty()); // matrix symbols have no text
    }

    void metaObjectNamesTheClass()
    {
        ZintWrapper w;
        QCOMPARE(QString::fromLatin1(w.metaObject()->className()), QStringLiteral("ZintWrapper"));
        QCOMPARE(w.qt_metacast("ZintWrapper"), static_cast<void*>(&w));
        QVERIFY(!w.qt_metacast(nullptr));
        // The inner cast yields the address of the QObject part, which is what qt_metacast returns
        // for a base class name.
        QCOMPARE(w.qt_metacast("QObject"), static_cast<void*>(static_cast<QObject*>(&w)));
        // Equal counts mean that the class adds no signals, slots, invokable methods or properties
        // to those of QObject.
        QCOMPARE(w.metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
        QCOMPARE(w.metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
        QObject parent;
        // The parent owns the child and deletes it when it goes out of scope, so there is no
        // delete here.
        auto* child = new ZintWrapper(&parent);
        QCOMPARE(child->parent(), &parent);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included after the definition.
QTEST_MAIN(TestEncode)
#include "tst_encode.moc"
