// SPDX-License-Identifier: BSD-3-Clause
#include "zintwrapper.h"

#include <QtTest>
#include <zint.h>

// Checks the GTIN check digit that dataCheckDigit() derives from the wrapper's data, once against
// fixed digits and once against the last digit of the text libzint makes for the same data. Qt
// Test runs a test slot once for each row added by the slot of the same name plus _data, and
// QFETCH picks the row's values by column name. The expected digits come from weighing the data 3,
// 1, 3 and so on from the right and taking what is left to the next multiple of ten.
class TestCheckDigit : public QObject
{
    Q_OBJECT

private slots:
    void checkDigitOfData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one digit weighs 3") << QByteArray("7") << "9";
        // 2 * 3 + 1 * 1 = 7, which leaves 3 to the next ten.
        QTest::newRow("even length read with a leading 0") << QByteArray("12") << "3";
        QTest::newRow("odd length") << QByteArray("123") << "6";
        QTest::newRow("empty") << QByteArray("") << "0";
        QTest::newRow("null") << QByteArray() << "0";
        QTest::newRow("letter counts 0") << QByteArray("A1") << "7";
        // The explicit length of 10 keeps the zero byte and the 99 in the array. Counting the 99
        // as well would give 8 instead of 4.
        QTest::newRow("bytes after a zero byte ignored") << QByteArray("9638507\0"
                                                                       "99",
                                                                       10)
                                                         << "4";
        QTest::newRow("sum divisible by 10") << QByteArray("0") << "0";
        QTest::newRow("EAN-13 GTIN") << QByteArray("400638133393") << "1";
        QTest::newRow("EAN-13 GTIN 2") << QByteArray("590123412345") << "7";
        QTest::newRow("EAN-8 GTIN") << QByteArray("9638507") << "4";
        QTest::newRow("UPC-A GTIN") << QByteArray("03600029145") << "2";
        QTest::newRow("GTIN-14") << QByteArray("1001234567890") << "2";
        // 50001 nines weigh 3 and 50000 weigh 1, so the sum is 1800027 and the digit 3.
        QTest::newRow("long data does not overflow") << QByteArray(100001, '9') << "3";
    }

    void checkDigitOfData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        ZintWrapper w;
        w.setData(data);
        QCOMPARE(w.dataCheckDigit(), expected);
    }

    void agreesWithLibzint_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("EAN-13") << BARCODE_EANX << QByteArray("501234567890");
        QTest::newRow("EAN-13 zeros") << BARCODE_EANX << QByteArray("000000000000");
        QTest::newRow("EAN-8") << BARCODE_EANX << QByteArray("7351353");
        QTest::newRow("UPC-A") << BARCODE_UPCA << QByteArray("72527273070");
        QTest::newRow("UPC-A 2") << BARCODE_UPCA << QByteArray("04210000526");
    }

    void agreesWithLibzint()
    {
        // libzint appends the same GS1 check digit to the text of these symbols.
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        QCOMPARE(ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                                 data.size()),
                 0);
        // The text is part of the symbol, so it is copied before ZBarcode_Delete() frees it.
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(symbol->text));
        ZBarcode_Delete(symbol);
        QCOMPARE(w.dataCheckDigit(), text.right(1));
    }
};

QTEST_MAIN(TestCheckDigit)
#include "tst_checkdigit.moc"
