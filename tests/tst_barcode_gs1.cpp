// SPDX-License-Identifier: BSD-3-Clause
// The public class's data modes: GS1 element strings read back AI by AI, bad GS1 data refused,
// EAN and UPC digits with their check digit, ECI and structured append.

#include "gs1.h"
#include "readers.h"
#include "recorder.h"
#include "symbologytable_p.h"
#include "varnelbarcode.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QtTest>
#include <cstring>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;
// QTest::addColumn and QFETCH carry a Symbology through Qt's metatype system. The macro
// specialises a Qt template, so it stands at global scope, before the anonymous namespace opens.
Q_DECLARE_METATYPE(Symbology)

namespace
{

using Ais = QList<QPair<QString, QString>>;

// The AIs of an element string, in brackets or in parentheses as its first character says.
Ais aisOfElementString(const QString& text)
{
    // The first character is read unchecked, so the text must not be empty. Each AI must be closed
    // by the matching mark, and the data must not contain the opening mark, or it would be split
    // there.
    const QChar open = text.at(0);
    const QChar close = open == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char(']');
    Ais ais;
    int at = 0;
    while (at < text.size()) {
        // With "[01]095[10]AB" the first turn has at 0, end 3 and next 7, which gives AI 01 with
        // data 095. The second starts at 7, finds end 10 and no further opening mark, and takes AB
        // up to the size of 13.
        const int end = text.indexOf(close, at);
        int next = text.indexOf(open, end);
        // The last AI has no opening mark after it, so its data runs to the end of the text, and
        // the loop ends because at becomes the size.
        if (next < 0)
            next = text.size();
        ais.append({text.mid(at + 1, end - at - 1), text.mid(end + 1, next - end - 1)});
        at = next;
    }
    return ais;
}

// The data length of the AIs whose length GS1 predefines, which no separator ends, by the AI's
// first two digits.
int predefinedLength(const QString& ai)
{
    // The totals count the digits of the AI as well as its data: 16 for AI 01 is 2 digits of AI
    // and 14 of data.
    static const QHash<QString, int> total = {
        {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8},
        {"12", 8},  {"13", 8},  {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},
        {"18", 8},  {"19", 8},  {"20", 4},  {"31", 10}, {"32", 10}, {"33", 10},
        {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16}};
    const auto found = total.find(ai.left(2));
    // The length is taken from the whole AI, not from the two digits looked up: 3103 leaves 10 - 4
    // = 6 digits of data, 410 leaves 16 - 3 = 13. The -1 tells the caller to look for a separator
    // instead.
    return found == total.end() ? -1 : *found - ai.size();
}

// The AIs of what a reader decoded: AIs in parentheses, or their digits one after the other with
// a GS after each whose length is not predefined.
Ais aisOfDecoded(const QString& text)
{
    // An empty text does not start with a parenthesis, so a failed read skips the loop below and
    // gives an empty list. It never reaches the unchecked first character in aisOfElementString.
    if (text.startsWith(QLatin1Char('(')))
        return aisOfElementString(text);
    static const QStringList known = gs1::knownAis();
    Ais ais;
    int at = 0;
    while (at < text.size()) {
        int length = 2;
        // The shortest known prefix wins, which is sound because no GS1 AI is the beginning of
        // another. Four digits are taken without a lookup when neither two nor three are known, so
        // an unknown AI shows up as a mismatch in the comparison.
        while (length < 4 && !known.contains(text.mid(at, length)))
            ++length;
        const QString ai = text.mid(at, length);
        at += length;
        int size = predefinedLength(ai);
        // Data of variable length runs to the next GS, or to the end for the last AI. For kLabel
        // read as digits, 01 takes 14 characters and 17 takes 6 by the table, 10 stops at the GS
        // and 21 takes the rest.
        if (size < 0) {
            const int gs = text.indexOf(QChar(0x1D), at);
            size = (gs < 0 ? text.size() : gs) - at;
        }
        ais.append({ai, text.mid(at, size)});
        at += size;
        // The separator belongs to neither AI and has to be stepped over, or it would be read as
        // the start of the next one. One after an AI of predefined length is skipped as well.
        if (at < text.size() && text.at(at) == QChar(0x1D))
            ++at;
    }
    return ais;
}

// The reader sees the picture the public class paints, not the encoder's matrix, so a round trip
// covers the painting too. It is drawn at a scale of 4, against the 1 that paintedMatrix uses for
// comparing module by module.
Decoded readBack(const VarnelBarcode& barcode)
{
    return readWithZxing(onWhiteCanvas(barcode.toImage(4.0), 20));
}

// Whether the painting of the barcode into an image of size left it the background alone.
bool paintsOnlyBackground(const VarnelBarcode& barcode, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent makes the comparison stricter: a pixel the barcode leaves untouched
    // differs from an opaque background colour, so painting nothing at all does not pass.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    barcode.paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // QImage equality takes in size and format besides the pixels, so both images are made alike.
    QImage background(size, QImage::Format_ARGB32_Premultiplied);
    background.fill(barcode.backgroundColor());
    return image == background;
}

// libzint's module matrix for the barcode's symbology and data with a structured append, as an
// image of one pixel a module.
QImage zintMatrix(int symbology, const QByteArray& data, int index, int count, const QByteArray& id,
                  int inputMode = UNICODE_MODE)
{
    // The expected picture comes straight from libzint's C interface, so what the class passes to
    // the encoder is checked against settings made here by hand.
    const ZintSymbolPtr symbol(ZBarcode_Create());
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    // The barcode's default error correction: level L for QR codes, security level 0 for PDF417.
    if (symbology == BARCODE_QRCODE || symbology == BARCODE_HIBC_QR)
        symbol->option_1 = 1;
    if (symbology == BARCODE_PDF417 || symbology == BARCODE_MICROPDF417)
        symbol->option_1 = 0;
    // A count of 0 means no structured append to libzint, which is how the GS1 matrix test calls
    // this.
    symbol->structapp.index = index;
    symbol->structapp.count = count;
    // The field in libzint holds 32 bytes and needs no terminator when full, so an id may have at
    // most 32 bytes. A shorter one is ended by the zeros of the newly created symbol.
    std::memcpy(symbol->structapp.id, id.constData(), size_t(id.size()));
    // libzint's warnings are numbered below ZINT_ERROR, so data it only warns of still gives a
    // matrix here. A real error gives a null image, which callers must check for before comparing.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                        data.size()) >= ZINT_ERROR)
        return {};
    // Each row becomes one pixel high whatever height libzint gives it, which is what the row
    // height ratio of 1 in paintedMatrix has to match. The format must also be that of toImage,
    // since images of different formats are unequal.
    QImage image(symbol->width, symbol->rows, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The matrix packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte 1.
    // A set bit is a dark module.
    for (int r = 0; r < symbol->rows; ++r)
        for (int c = 0; c < symbol->width; ++c)
            if ((symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1)
                image.setPixel(c, r, qRgb(0, 0, 0));
    return image;
}

// The barcode's bare symbol at one pixel a module, on white.
QImage paintedMatrix(VarnelBarcode barcode)
{
    // The barcode is taken by value, so these settings change a copy and the caller's barcode
    // keeps its own. A quiet zone would make the image larger than libzint's matrix, which has
    // none, and no comparison could succeed.
    barcode.setQuietZoneEnabled(false);
    barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Always);
    barcode.setRowHeightRatio(1);
    return barcode.toImage(1.0);
}

// AIs 01 and 17 have predefined lengths while 10 and 21 do not, so the label exercises both ways
// of finding where data ends. AI 10 stands before another AI and so needs a separator in the
// symbol. The check digit is right: the weighted sum of the first 13 digits is 78, and 2 makes it
// 80.
const QString kLabel = QStringLiteral("[01]09506000134352[17]261231[10]ABC123[21]XYZ-9");

} // namespace

// Qt Test calls each slot once for every row that the slot of the same name ending in _data has
// added. Most tests set up a barcode, check its validity or error text, then paint it and judge
// the picture in one of three ways: zxing reads it back, its modules are compared with libzint's
// own matrix, or nothing but background may show. The slots share no state, so a barcode never
// carries over from one row to the next.
class TestBarcodeGs1 : public QObject
{
    Q_OBJECT

private slots:
    void gs1RoundTrip_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("elementString");
        QTest::addColumn<bool>("gsSeparator");
        const QString parens = QString(kLabel).replace('[', '(').replace(']', ')');
        // These symbologies are checked through the reader; the ones it cannot read are compared
        // with libzint's matrix in gs1MatrixWhereNoReaderReads.
        for (const Symbology s :
             {Symbology::DataMatrix, Symbology::QrCode, Symbology::Aztec, Symbology::Gs1_128,
              Symbology::DataBarExpanded, Symbology::DataBarExpandedStacked}) {
            const QByteArray name = VarnelBarcode::displayName(s).toLatin1();
            QTest::newRow(name + " brackets") << s << kLabel << false;
            QTest::newRow(name + " parentheses") << s << parens << false;
        }
        QTest::newRow("Data Matrix with GS") << Symbology::DataMatrix << kLabel << true;
    }

    void gs1RoundTrip()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, elementString);
        QFETCH(bool, gsSeparator);
        VarnelBarcode barcode(symbology);
        barcode.setGs1Data(elementString);
        barcode.setGs1GsSeparator(gsSeparator);
        QCOMPARE(barcode.dataMode(), VarnelBarcode::DataMode::Gs1);
        QCOMPARE(barcode.text(), elementString);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const Decoded decoded = readBack(barcode);
        QVERIFY2(decoded.found(), "nothing read");
        // Both sides are reduced to pairs of AI and data, so it makes no difference whether the
        // label was given in brackets or parentheses, or whether the reader returns marks or bare
        // digits.
        QCOMPARE(aisOfDecoded(decoded.text), aisOfElementString(elementString));
        // DataBar has no symbology identifier of its own in zxing.
        if (!decoded.text.startsWith(QLatin1Char('(')))
            QVERIFY2(decoded.gs1, qPrintable(decoded.symbologyIdentifier));
        // Both separators read back as the same AIs, so the round trip alone cannot tell whether
        // the setting had any effect. Comparing the two pictures does.
        if (gsSeparator) {
            VarnelBarcode fnc1 = barcode;
            fnc1.setGs1GsSeparator(false);
            QVERIFY(fnc1.toImage(2.0) != barcode.toImage(2.0));
        }
    }

    // The symbologies of GS1 data alone read their text as GS1, in either notation.
    void gs1OnlySymbologiesReadTextAsGs1()
    {
        VarnelBarcode barcode(Symbology::Gs1_128, "(01)09506000134352(10)AB");
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        // The mode stays Text although the content is read as GS1: the symbology decides this, not
        // the mode.
        QCOMPARE(barcode.dataMode(), VarnelBarcode::DataMode::Text);
        QCOMPARE(aisOfDecoded(readBack(barcode).text),
                 aisOfElementString("(01)09506000134352(10)AB"));
        barcode.setText("[01]09501101530004");
        // The first 13 digits give a weighted sum of 47, so 3 is needed to reach 50. The message
        // puts the AI in parentheses even though it was typed in brackets.
        QCOMPARE(barcode.errorText(), "error: AI (01): Check digit 4 is wrong, 3 expected");
    }

    // Where no reader reads the symbology, the painted symbol is libzint's GS1 matrix.
    void gs1MatrixWhereNoReaderReads_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("zint");
        QTest::newRow("Code One") << Symbology::CodeOne << BARCODE_CODEONE;
        QTest::newRow("rMQR") << Symbology::Rmqr << BARCODE_RMQR;
    }

    void gs1MatrixWhereNoReaderReads()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, zint);
        VarnelBarcode barcode(symbology);
        barcode.setGs1Data(kLabel);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        // libzint's GS1 mode expects AIs in brackets, which is how kLabel is written, so the label
        // can go to it unchanged.
        const QImage expected = zintMatrix(zint, kLabel.toUtf8(), 0, 0, {}, GS1_MODE);
        QVERIFY(!expected.isNull());
        QCOMPARE(paintedMatrix(barcode), expected);
        // The same characters as plain text must give another matrix. Otherwise the comparison
        // above would also pass for a barcode that never switched the encoder to GS1.
        QVERIFY(paintedMatrix(VarnelBarcode(symbology, kLabel)) != expected);
        // The date is year, month, day, so 261331 asks for month 13.
        barcode.setGs1Data("[17]261331");
        QVERIFY2(barcode.errorText().contains("AI (17)"), qPrintable(barcode.errorText()));
    }

    // Both parts of a composite in the same marks; zxing reads the linear part.
    void compositeInParentheses_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("valid");
        QTest::newRow("both in parentheses") << "(01)09506000134352"
                                             << "(21)A1" << true;
        QTest::newRow("both in brackets") << "[01]09506000134352"
                                          << "[21]A1" << true;
        QTest::newRow("mixed") << "(01)09506000134352"
                               << "[21]A1" << false;
    }

    void compositeInParentheses()
    {
        QFETCH(QString, primary);
        QFETCH(QString, component);
        QFETCH(bool, valid);
        VarnelBarcode barcode(Symbology::Gs1_128Composite);
        // The primary message is the linear part and the GS1 data is the component printed with
        // it. Each is well formed by itself in the mixed row, so only the difference in marks can
        // make that row invalid.
        barcode.setPrimaryMessage(primary);
        barcode.setGs1Data(component);
        QCOMPARE(barcode.isValid(), valid);
        if (valid)
            QCOMPARE(aisOfDecoded(readBack(barcode).text), aisOfElementString(primary));
    }

    void humanReadableTextShowsAisInParentheses_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("elementString");
        QTest::newRow("GS1-128") << Symbology::Gs1_128 << "[01]09506000134352[10]AB";
        QTest::newRow("GS1-128 in parentheses") << Symbology::Gs1_128 << "(01)09506000134352(10)AB";
        QTest::newRow("DataBar Expanded")
            << Symbology::DataBarExpanded << "[01]09506000134352[10]AB";
    }

    void humanReadableTextShowsAisInParentheses()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, elementString);
        VarnelBarcode barcode(symbology);
        barcode.setGs1Data(elementString);
        // The recording device keeps the strings drawn on it, so the text is checked as text and
        // not by its pixels.
        RecordingDevice device;
        QPainter painter(&device);
        barcode.paint(&painter, QPointF(0, 0), 2.0);
        painter.end();
        QStringList texts;
        for (const RecordedText& t : device.texts())
            texts.append(t.text);
        // The pieces are joined because the line may be drawn in several parts; only the order and
        // the characters count. Each row gives the same AIs, hence one expected string for all.
        QCOMPARE(texts.join(QString()), QStringLiteral("(01)09506000134352(10)AB"));
    }

    void badGs1Data_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("ai");
        // True where the data can still be encoded once the checks are off, false where the marks
        // themselves or the characters make that impossible.
        QTest::addColumn<bool>("encodesUnchecked");
        QTest::newRow("unknown AI") << "[01]09506000134352[89]12"
                                    << "89" << true;
        QTest::newRow("wrong length") << "[01]0950600013435"
                                      << "01" << true;
        QTest::newRow("character outside the AI's set") << "[10]AB#1"
                                                        << "10" << true;
        QTest::newRow("bad check digit") << "[01]09501101530004"
                                         << "01" << true;
        // The first 17 digits give a weighted sum of 155, so the check digit would have to be 5,
        // not 8.
        QTest::newRow("bad SSCC check digit") << "[00]123456789012345678"
                                              << "00" << true;
        QTest::newRow("31 February") << "[01]09506000134352[17]260231"
                                     << "17" << true;
        QTest::newRow("month 13") << "[17]141304"
                                  << "17" << true;
        // Without brackets around 17 its digits count as data of AI 01, which then has 22 digits
        // instead of 14. The marks that are there still match, so it encodes unchecked.
        QTest::newRow("missing brackets") << "[01]0950600013435217261231"
                                          << "01" << true;
        QTest::newRow("no opening bracket") << "01]09506000134352"
                                            << "01" << false;
        QTest::newRow("unbalanced parentheses") << "(01)09506000134352(17261231"
                                                << "17" << false;
        QTest::newRow("non-ASCII") << "[01]09506000134352[10]AB\u00e9"
                                   << "10" << false;
    }

    // Refused in a symbology of GS1 data on request and in one of GS1 data alone; encoded as it
    // stands with the checks off, where it is marked and printable ASCII.
    void badGs1Data()
    {
        QFETCH(QString, data);
        QFETCH(QString, ai);
        QFETCH(bool, encodesUnchecked);
        for (const Symbology s : {Symbology::DataMatrix, Symbology::Gs1_128}) {
            VarnelBarcode barcode(s);
            barcode.setGs1Data(data);
            QVERIFY(!barcode.isValid());
            // The closing parenthesis is left out of the search, so a message in which more
            // characters follow these digits matches too.
            QVERIFY2(barcode.errorText().contains("AI (" + ai), qPrintable(barcode.errorText()));
            // A refused barcode must not leave a partial symbol that could be scanned, and it
            // reports no size a layout could reserve for it.
            QVERIFY(paintsOnlyBackground(barcode, QSize(300, 120)));
            QVERIFY(barcode.naturalSize(2).isEmpty());
            // The same barcode is used again, so validity has to be worked out afresh when the
            // setting changes and not kept from the refusal.
            barcode.setGs1CheckEnabled(false);
            QVERIFY(!barcode.isGs1CheckEnabled());
            QCOMPARE(barcode.isValid(), encodesUnchecked);
            if (encodesUnchecked)
                QVERIFY(!paintsOnlyBackground(barcode, QSize(300, 120)));
        }
    }

    // What libzint checks beyond the table it only warns of, and a warning does not pass as
    // success.
    void encoderWarningsAreRefused_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("ai");
        QTest::newRow("GMN check characters") << "[8013]1234ABCD"
                                              << "8013";
        QTest::newRow("IBAN check digits") << "[8007]GB82WEST12345698765433"
                                           << "8007";
    }

    void encoderWarningsAreRefused()
    {
        QFETCH(QString, data);
        QFETCH(QString, ai);
        for (const Symbology s : {Symbology::DataMatrix, Symbology::Gs1_128}) {
            VarnelBarcode barcode(s);
            barcode.setGs1Data(data);
            QVERIFY(!barcode.isValid());
            // Here the AI must be named exactly, with its closing parenthesis.
            QVERIFY2(barcode.errorText().contains("AI (" + ai + ")"),
                     qPrintable(barcode.errorText()));
            // Being valid without the checks shows that the data can be encoded and that the
            // refusal came from the warning alone.
            barcode.setGs1CheckEnabled(false);
            QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        }
    }

    void gs1DataOnlyWhereTheSymbologyTakesIt()
    {
        for (const Symbology s : VarnelBarcode::symbologies()) {
            VarnelBarcode barcode(s);
            barcode.setGs1Data("[01]09506000134352");
            // Only the refusal is asserted in this loop. For symbologies that take GS1 data
            // nothing is claimed here, not even that this barcode is valid.
            if (!VarnelBarcode::acceptsGs1Data(s))
                QCOMPARE(barcode.errorText(), QStringLiteral("error: %1 takes no GS1 data")
                                                  .arg(VarnelBarcode::displayName(s)));
        }
        // The loop takes acceptsGs1Data at its word and would assert nothing if it answered yes
        // throughout, so a few answers are fixed here. The last is a value outside the
        // enumeration, which has to give false.
        QVERIFY(VarnelBarcode::acceptsGs1Data(Symbology::DataMatrix));
        QVERIFY(!VarnelBarcode::acceptsGs1Data(Symbology::Code128));
        QVERIFY(!VarnelBarcode::acceptsGs1Data(Symbology(-1)));
    }

    // The table says which symbologies take GS1 data as libzint does, but for those whose data
    // are digits that libzint makes into an AI itself.
    void gs1ColumnAgreesWithLibzint()
    {
        const QList<int> digitsOnly = {BARCODE_EAN14, BARCODE_NVE18};
        for (const SymbologyRow& row : symbologyRows()) {
            // libzint reports GS1 support for the two symbologies in digitsOnly as well, so they
            // are taken out before the comparison. Every row of the table is compared in both
            // directions: a missing entry fails as well as a surplus one.
            const bool libzint =
                ZBarcode_Cap(row.zint, ZINT_CAP_GS1) && !digitsOnly.contains(row.zint);
            QVERIFY2((row.gs1 != Gs1Data::None) == libzint, row.name);
        }
    }

    void checkDigitTyped_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("withCheckDigit");
        QTest::addColumn<QString>("wrongCheckDigit");
        QTest::addColumn<QString>("primary");
        QTest::newRow("EAN-13") << Symbology::Ean << "4006381333931"
                                << "4006381333932"
                                << "";
        QTest::newRow("EAN-8") << Symbology::Ean << "96385074"
                               << "96385070"
                               << "";
        QTest::newRow("UPC-A") << Symbology::UpcA << "036000291452"
                               << "036000291459"
                               << "";
        QTest::newRow("UPC-E") << Symbology::UpcE << "01234565"
                               << "01234566"
                               << "";
        // The last of the six digits decides how a UPC-E number expands. 456783 ends in 3 and
        // becomes 0 45600 00078, whose weighted sum of 56 gives check digit 4; the row before ends
        // in 6 and expands by another rule.
        QTest::newRow("UPC-E ending in 3") << Symbology::UpcE << "04567834"
                                           << "04567830"
                                           << "";
        QTest::newRow("EAN-13 composite") << Symbology::EanComposite << "4006381333931"
                                          << "4006381333932"
                                          << "[21]A12";
    }

    // The digits with their check digit give the symbol of the digits without it.
    void checkDigitTyped()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, withCheckDigit);
        QFETCH(QString, wrongCheckDigit);
        QFETCH(QString, primary);
        // The column primary is filled only for the composite and holds what goes in as its text.
        // The digits under test then go to the primary message, since they belong to the linear
        // part.
        const bool composite = !primary.isEmpty();
        const auto barcodeOf = [&](const QString& digits) {
            VarnelBarcode barcode(symbology);
            if (composite) {
                barcode.setPrimaryMessage(digits);
                barcode.setText(primary);
            } else {
                barcode.setText(digits);
            }
            return barcode;
        };
        const VarnelBarcode typed = barcodeOf(withCheckDigit);
        QVERIFY2(typed.isValid(), qPrintable(typed.errorText()));
        // Dropping the last digit leaves the class to work out the check digit itself.
        const VarnelBarcode bare = barcodeOf(withCheckDigit.chopped(1));
        QVERIFY2(bare.isValid(), qPrintable(bare.errorText()));
        QCOMPARE(typed.naturalSize(2), bare.naturalSize(2));
        // Equal pictures show that a typed check digit is verified and not encoded as a further
        // digit of data.
        QCOMPARE(typed.toImage(2.0), bare.toImage(2.0));
        const VarnelBarcode wrong = barcodeOf(wrongCheckDigit);
        // The two rows of digits differ only in the last place, so the right digit for the message
        // is the last one of the correct number.
        QCOMPARE(wrong.errorText(), QStringLiteral("error: Check digit %1 is wrong, %2 expected")
                                        .arg(wrongCheckDigit.right(1), withCheckDigit.right(1)));
        QVERIFY(paintsOnlyBackground(wrong, QSize(300, 200)));
    }

    void eciRoundTrip_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("eci");
        QTest::addColumn<QString>("text");
        const QString latin = QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln");
        QTest::newRow("QR UTF-8") << Symbology::QrCode << 26 << latin;
        // ECI 4 is ISO 8859-2. Three of the letters do not exist in Latin-1, so a reader that
        // ignored the declaration could not give the text back.
        QTest::newRow("QR Latin-2")
            << Symbology::QrCode << 4 << QStringLiteral("Za\u017c\u00f3\u0142\u0107");
        QTest::newRow("Data Matrix UTF-8") << Symbology::DataMatrix << 26 << latin;
        QTest::newRow("Aztec UTF-8") << Symbology::Aztec << 26 << latin;
        QTest::newRow("PDF417 UTF-8") << Symbology::Pdf417 << 26 << latin;
    }

    // The symbol declares the ECI and the reader gives back the text.
    void eciRoundTrip()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, eci);
        QFETCH(QString, text);
        VarnelBarcode barcode(symbology, text);
        barcode.setEci(eci);
        QCOMPARE(barcode.eci(), eci);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const Decoded decoded = readBack(barcode);
        QCOMPARE(decoded.text, text);
        QVERIFY(decoded.eci);
        // Where the encoder would add no ECI by itself, the declared one changes the symbol.
        const VarnelBarcode plain(symbology, text);
        // Whether the encoder adds an ECI by itself is asked of the reader, not assumed, because
        // then the two pictures may be the same.
        if (!readBack(plain).eci)
            QVERIFY(plain.toImage(2.0) != barcode.toImage(2.0));
    }

    void badEci_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("eci");
        QTest::newRow("linear symbol") << Symbology::Code128 << 26;
        // ECI numbers have at most six digits, so 999999 is the largest and this is the first
        // beyond it.
        QTest::newRow("unknown number") << Symbology::QrCode << 1000000;
        QTest::newRow("negative") << Symbology::QrCode << -1;
    }

    void badEci()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, eci);
        VarnelBarcode barcode(symbology, "abc");
        barcode.setEci(eci);
        QVERIFY(!barcode.isValid());
        QVERIFY2(barcode.errorText().contains("ECI"), qPrintable(barcode.errorText()));
    }

    void structuredAppend_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("id");
        // The column zint names the symbology for libzint's own encoder. The column read says
        // whether zxing is asked too; where it is false the matrix is the only check.
        QTest::addColumn<int>("zint");
        QTest::addColumn<bool>("read");
        QTest::newRow("QR 2 of 3") << Symbology::QrCode << 2 << 3 << "" << BARCODE_QRCODE << true;
        QTest::newRow("QR with an ID")
            << Symbology::QrCode << 1 << 2 << "201" << BARCODE_QRCODE << true;
        QTest::newRow("Data Matrix 3 of 4")
            << Symbology::DataMatrix << 3 << 4 << "" << BARCODE_DATAMATRIX << true;
        QTest::newRow("Aztec with an ID")
            << Symbology::Aztec << 2 << 5 << "LABEL" << BARCODE_AZTEC << true;
        QTest::newRow("PDF417 2 of 3")
            << Symbology::Pdf417 << 2 << 3 << "" << BARCODE_PDF417 << true;
        QTest::newRow("MicroPDF417 2 of 3")
            << Symbology::MicroPdf417 << 2 << 3 << "" << BARCODE_MICROPDF417 << false;
        QTest::newRow("HIBC QR 1 of 2")
            << Symbology::HibcQrCode << 1 << 2 << "" << BARCODE_HIBC_QR << false;
    }

    // libzint's matrix of the same sequence is the painted symbol; where zxing reads the
    // symbology, it reports the sequence.
    void structuredAppend()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, id);
        QFETCH(int, zint);
        QFETCH(bool, read);
        const QString text = QStringLiteral("PART-A");
        VarnelBarcode barcode(symbology, text);
        barcode.setStructuredAppend(index, count, id);
        QCOMPARE(barcode.structuredAppendIndex(), index);
        QCOMPARE(barcode.structuredAppendCount(), count);
        QCOMPARE(barcode.structuredAppendId(), id);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const QImage expected = zintMatrix(zint, text.toUtf8(), index, count, id.toUtf8());
        QVERIFY(!expected.isNull());
        QCOMPARE(paintedMatrix(barcode), expected);
        // Without this a barcode that dropped the sequence would go unnoticed if libzint had
        // ignored it as well.
        QVERIFY(paintedMatrix(VarnelBarcode(symbology, text)) != expected);
        if (!read)
            return;
        const Decoded decoded = readBack(barcode);
        QCOMPARE(decoded.text, text);
        // The class counts symbols from 1 and zxing from 0, so the second of three is reported as
        // index 1.
        QCOMPARE(decoded.sequenceIndex, index - 1);
        QCOMPARE(decoded.sequenceSize, count);
        // The ID is compared only where one was set; without one nothing is claimed about what the
        // reader reports.
        if (!id.isEmpty())
            QCOMPARE(decoded.sequenceId, id);
    }

    void structuredAppendOutOfRange_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("index past count") << Symbology::QrCode << 3 << 2 << ""
                                          << "index";
        // Positions start at 1, so an index of 0 is refused as soon as a count is given. Only 0
        // for both turns the feature off.
        QTest::newRow("index 0") << Symbology::DataMatrix << 0 << 2 << ""
                                 << "index";
        QTest::newRow("count 1") << Symbology::QrCode << 1 << 1 << ""
                                 << "count";
        // A Data Matrix sequence has at most 16 symbols, so 17 is the first count too many.
        QTest::newRow("count too large") << Symbology::DataMatrix << 1 << 17 << ""
                                         << "count";
        QTest::newRow("negative count") << Symbology::Aztec << 1 << -2 << ""
                                        << "count";
        // In a QR code the ID is a single byte, 0 to 255, which is why 201 passes in
        // structuredAppend and 300 does not.
        QTest::newRow("QR ID too large") << Symbology::QrCode << 1 << 2 << "300"
                                         << "ID";
        QTest::newRow("ID with a space") << Symbology::Aztec << 1 << 2 << "A B"
                                         << "ID";
        // One character more than the 32 that libzint's ID field can hold.
        QTest::newRow("ID too long") << Symbology::Aztec << 1 << 2 << QString(33, 'A') << "ID";
        QTest::newRow("no structured append") << Symbology::Code128 << 1 << 2 << ""
                                              << "no structured append";
    }

    void structuredAppendOutOfRange()
    {
        QFETCH(Symbology, symbology);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        VarnelBarcode barcode(symbology, "abc");
        barcode.setStructuredAppend(index, count, id);
        QVERIFY(!barcode.isValid());
        QVERIFY2(barcode.errorText().contains(expected), qPrintable(barcode.errorText()));
        // Turning the sequence off must make the same barcode valid again, so an earlier error may
        // not stick.
        barcode.setStructuredAppend(0, 0);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
    }

    void readerInitialisation()
    {
        VarnelBarcode barcode(Symbology::DataMatrix, "PROGRAM");
        barcode.setReaderInitialisation(true);
        QVERIFY(barcode.isReaderInitialisation());
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const Decoded decoded = readBack(barcode);
        QCOMPARE(decoded.text, QStringLiteral("PROGRAM"));
        QVERIFY(decoded.readerInit);
        // The setting survives the change of symbology and is reported as an error there, not
        // dropped without a word.
        barcode.setSymbology(Symbology::QrCode);
        QVERIFY2(barcode.errorText().contains("no reader initialisation"),
                 qPrintable(barcode.errorText()));
        barcode.setSymbology(Symbology::DataMatrix);
        // Data Matrix by itself was accepted above, so this refusal comes from joining reader
        // initialisation with GS1 data.
        barcode.setGs1Data(kLabel);
        QVERIFY(!barcode.isValid());
    }

    void escapeSequences()
    {
        VarnelBarcode barcode(Symbology::QrCode, "A\\x42\\d067\\u00e9");
        QVERIFY(!barcode.isEscapeSequencesEnabled());
        QCOMPARE(readBack(barcode).text, QStringLiteral("A\\x42\\d067\\u00e9"));
        barcode.setEscapeSequencesEnabled(true);
        QCOMPARE(readBack(barcode).text, QStringLiteral("ABC\u00e9"));
        // The flags stay when the content changes.
        barcode.setText("\\x41");
        QCOMPARE(readBack(barcode).text, QStringLiteral("A"));
        // The hexadecimal escape takes exactly two digits, so \x41 gives A and the B after it is
        // data. The result also has to pass the GS1 checks.
        barcode.setGs1Data("[10]\\x41B");
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE(aisOfDecoded(readBack(barcode).text), (Ais{{"10", "AB"}}));
    }

    // Fast encoding gives a symbol of the same content, however it encodes it.
    void fastEncoding()
    {
        // Twenty times 23 characters make 460, mixing digits, both cases and a hyphen so that no
        // single way of encoding suits the whole text.
        const QString text = QString("0123456789ABCDEFabcdef-").repeated(20);
        VarnelBarcode barcode(Symbology::DataMatrix, text);
        barcode.setFastEncoding(true);
        QVERIFY(barcode.isFastEncoding());
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        QCOMPARE(readBack(barcode).text, text);
        barcode.setGs1Data(kLabel);
        // Changing the content and its mode leaves the setting on, so the GS1 label below is
        // encoded fast as well.
        QVERIFY(barcode.isFastEncoding());
        QCOMPARE(aisOfDecoded(readBack(barcode).text), aisOfElementString(kLabel));
    }
};

// The macro creates the application object that drawing text with fonts needs. The moc output is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestBarcodeGs1)
#include "tst_barcode_gs1.moc"
