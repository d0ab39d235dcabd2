// SPDX-License-Identifier: BSD-3-Clause
// Why a wrapper would not paint its symbol, asked before painting: what callers that must not
// show a message in place of a symbol (the tool, the public class) rely on.
#include "painting.h"
#include "recorder.h"
#include "zintwrapper.h"

#include <QtTest>
#include <zint.h>

// One table pairs settings with the failure they should give, and its test then paints the same
// wrapper to see whether the answer was true. A separate test covers data that libzint itself
// refuses.
class TestPaintFailure : public QObject
{
    Q_OBJECT

private slots:
    // An empty failure means that the symbol paints. Most EAN rows set a length that the variant
    // takes against one that it refuses: variant 3 takes 12 digits but not 13, variant 2 takes 7
    // but not 5.
    void failureMatchesWhatRenderPaints_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<int>("eanVariant");
        QTest::addColumn<QString>("failure");
        const QString eanLength = "error: Invalid Length Input!";
        const QString linearLength = "error: Invalid Length Input in Linear Component!";
        QTest::newRow("Code 128") << BARCODE_CODE128 << QByteArray("varnel") << QByteArray() << 3
                                  << QString();
        QTest::newRow("QR code") << BARCODE_QRCODE << QByteArray("varnel") << QByteArray() << 3
                                 << QString();
        QTest::newRow("EAN-13 of 12 digits")
            << BARCODE_EANX << QByteArray("501234567890") << QByteArray() << 3 << QString();
        // Refused for its length alone: the final 0 is the right check digit, as 30 + 3 * 20 = 90.
        QTest::newRow("EAN-13 with its check digit")
            << BARCODE_EANX << QByteArray("5012345678900") << QByteArray() << 3 << eanLength;
        QTest::newRow("EAN-8 of 7 digits")
            << BARCODE_EANX << QByteArray("1234567") << QByteArray() << 2 << QString();
        QTest::newRow("EAN-8 variant, 5 digits")
            << BARCODE_EANX << QByteArray("12345") << QByteArray() << 2 << eanLength;
        QTest::newRow("EAN-2 add-on")
            << BARCODE_EANX << QByteArray("12") << QByteArray() << 0 << QString();
        QTest::newRow("EAN-5 variant, 7 digits")
            << BARCODE_EANX << QByteArray("1234567") << QByteArray() << 1 << eanLength;
        // Twelve digits suit variant 3, so only the variant can be at fault here.
        QTest::newRow("EAN variant without a layout")
            << BARCODE_EANX << QByteArray("501234567890") << QByteArray() << 99
            << QString("error: Invalid EAN Variant");
        QTest::newRow("EAN-13 composite") << BARCODE_EANX_CC << QByteArray("[99]1234-abcd")
                                          << QByteArray("331234567890") << 3 << QString();
        // The length at fault is that of the primary message, hence the message about the linear
        // component; the composite data is the same as in the row above.
        QTest::newRow("EAN composite, 13-digit primary")
            << BARCODE_EANX_CC << QByteArray("[99]1234-abcd") << QByteArray("3312345678903") << 3
            << linearLength;
        QTest::newRow("symbology varnel does not paint")
            << BARCODE_UPCA_CHK << QByteArray("123") << QByteArray() << 3
            << QString("error: Symbology Not Painted by varnel");
    }

    void failureMatchesWhatRenderPaints()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, primary);
        QFETCH(int, eanVariant);
        QFETCH(QString, failure);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        w.setPrimaryMessage(primary);
        w.setEanVariant(eanVariant);
        // The same area as renderOn() gets below, so the question and the painting concern one
        // size.
        w.fitToArea(400, 200);
        QCOMPARE(w.paintFailure(), failure);

        // A symbol is painted exactly when there is no failure; a painter's message is the text.
        RecordingDevice device;
        renderOn(w, device, QSizeF(400, 200));
        // A single fill does not count as a symbol, which leaves room for a background without
        // modules.
        const bool paintedModules = device.rects().size() > 1;
        QCOMPARE(paintedModules, failure.isEmpty());
        // Both length messages share this prefix. For the other failures only the lack of modules
        // is checked.
        if (failure.startsWith("error: Invalid Length")) {
            // QCOMPARE returns on a mismatch, so first() is not reached with an empty list.
            QCOMPARE(device.texts().size(), 1);
            QCOMPARE(device.texts().first().text, failure);
        }
    }

    void libzintRefusalIsItsOwnMessage()
    {
        ZintWrapper w;
        w.setSymbology(BARCODE_QRCODE);
        // Lower-case letters need byte mode, where the largest QR code holds 2953 bytes, so 8000
        // cannot fit.
        w.setData(QByteArray(8000, 'a'));
        const QString failure = w.paintFailure();
        // The capital E tells libzint's message from the "error: " texts in the table above, as
        // the comparison is case-sensitive.
        QVERIFY(failure.startsWith("Error "));
        QCOMPARE(failure, w.errorText());
    }
};

QTEST_MAIN(TestPaintFailure)
#include "tst_paintfailure.moc"
