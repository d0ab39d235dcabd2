// SPDX-License-Identifier: BSD-3-Clause
// The table of GS1 AIs and the checks of element strings, with libzint's own GS1 checks as the
// oracle of what the AIs' formats are.
#include "gs1.h"
#include "zintwrapper.h"

#include <QtTest>
#include <zint.h>

namespace
{

// The tests need both parts: the number separates errors from warnings, and the text tells an
// unknown AI from data that is wrong for a known one.
struct ZintResult {
    int result;
    QString error;
};

// libzint's verdict on GS1 data, with all its checks, in a Data Matrix.
ZintResult zintVerdict(const QByteArray& data)
{
    // The pointer owns the symbol and frees it on return. errtxt lives inside the symbol, so its
    // text is copied into the QString of the result before that happens.
    const ZintSymbolPtr symbol(ZBarcode_Create());
    symbol->symbology = BARCODE_DATAMATRIX;
    // In this mode libzint reads AIs in square brackets, which is the notation element() writes.
    symbol->input_mode = GS1_MODE;
    const int result = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    return {result, QString::fromLatin1(symbol->errtxt)};
}

// Builds one element string in bracket notation: "10" and "ABC" give "[10]ABC". The value goes in
// as it is, so a faulty one reaches both checkers unchanged.
QByteArray element(const QString& ai, const QByteArray& value)
{
    return "[" + ai.toLatin1() + "]" + value;
}

// AIs of the GS1 General Specifications newer than libzint 2.11.
const QStringList kNewerThanLibzint = {"4330", "4331", "4332", "4333", "7011",
                                       "716",  "7241", "7242", "8030"};

// AIs whose data libzint checks beyond the table: IBANs, the GMN's check characters, coupons.
const QStringList kCheckedFurtherByLibzint = {"8007", "8013", "8110", "8112"};

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once per row.
class TestGs1 : public QObject
{
    Q_OBJECT

private slots:
    // Every AI of the table, with a short and a longest value of its format, is valid to libzint
    // too; one character more is too long for both.
    void tableAgreesWithLibzint()
    {
        const QStringList ais = gs1::knownAis();
        // Guards against a loop over an empty or partial table, which would pass without testing
        // anything. One two-digit and one four-digit AI stand in for the rest.
        QVERIFY(ais.contains("01") && ais.contains("8200"));
        for (const QString& ai : ais) {
            for (const bool longest : {false, true}) {
                const QByteArray data = element(ai, gs1::sampleValue(ai, longest));
                // check() returns an empty string for valid data and the error text otherwise, so
                // the text doubles as the failure message. This comes before the exceptions below,
                // so that AIs libzint cannot confirm are still held to the table's own rules.
                QVERIFY2(gs1::check(data, gs1::Notation::Brackets).isEmpty(),
                         qPrintable(gs1::check(data, gs1::Notation::Brackets)));
                const ZintResult zint = zintVerdict(data);
                // A sample value made from the format alone need not pass libzint's deeper checks,
                // so its verdict on these AIs is ignored here. They still take part in the length
                // test after this loop.
                if (kCheckedFurtherByLibzint.contains(ai))
                    continue;
                if (kNewerThanLibzint.contains(ai)) {
                    // Asserts that libzint really does not know the AI. With a libzint that has
                    // learnt it, this fails and shows that the entry must leave the list.
                    QVERIFY2(zint.error.contains("Invalid AI"), qPrintable(ai));
                    continue;
                }
                // Only 0 will do: a warning, which is a positive number below ZINT_ERROR, also
                // counts as disagreement.
                QVERIFY2(zint.result == 0, qPrintable(data + ": " + zint.error));
            }
            // The longest sample fills the format, so one more character exceeds it: for X..20 the
            // value becomes 21 characters long.
            const QByteArray tooLong = element(ai, gs1::sampleValue(ai, true) + "1");
            const QString failure = gs1::check(tooLong, gs1::Notation::Brackets);
            // "do not fit" is the wording for a wrong length; a wrong character is reported with
            // "does not fit". The plural thus proves that the length was the reason.
            QVERIFY2(failure.contains("do not fit"), qPrintable(tooLong + ": " + failure));
            // Warnings do not count as a refusal, hence the comparison with ZINT_ERROR. Newer AIs
            // are left out because libzint rejects them whatever their length.
            if (!kNewerThanLibzint.contains(ai))
                QVERIFY2(zintVerdict(tooLong).result >= ZINT_ERROR, qPrintable(tooLong));
        }
    }

    // Every AI that libzint knows is in the table. libzint reads an AI as a number, so "010" is
    // AI 10 to it: only AIs written without a leading zero beyond two digits are compared.
    void tableHoldsEveryAiOfLibzint()
    {
        const QStringList ais = gs1::knownAis();
        for (int digits = 2; digits <= 4; ++digits) {
            // The loops cover 0 to 99, 100 to 999 and 1000 to 9999. For two digits first is 0, so
            // first * 10 adds nothing and the limit comes from the extra 100.
            const int first = digits == 2 ? 0 : (digits == 3 ? 100 : 1000);
            for (int n = first; n < first * 10 + (digits == 2 ? 100 : 0); ++n) {
                // The padding matters only for two digits, where 7 becomes "07".
                const QString ai = QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
                // The value "1" is too short for many AIs, but that does not matter: any outcome
                // other than "Invalid AI" shows that libzint recognised the AI.
                const bool zintKnows = !zintVerdict(element(ai, "1")).error.contains("Invalid AI");
                // Works in one direction only. An AI in the table that libzint lacks is no failure
                // here; tableAgreesWithLibzint() deals with those.
                QVERIFY2(!zintKnows || ais.contains(ai), qPrintable(ai));
            }
        }
    }

    void badData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("parentheses");
        // The whole message is compared, so a change of wording in gs1::check() has to be made
        // here too.
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown AI")
            << QByteArray("[89]123") << false << "error: AI (89) is not a known AI";
        // AIs are compared as text, not as numbers, so extra leading zeros do not turn this into
        // 01.
        QTest::newRow("AI with a leading zero")
            << QByteArray("[0001]1") << false << "error: AI (0001) is not a known AI";
        QTest::newRow("AI of letters")
            << QByteArray("[1A]1") << false << "error: AI (1A) is not a known AI";
        // Of an overlong AI the message quotes the first five characters, then dots.
        QTest::newRow("AI too long, cut")
            << QByteArray("[123456789]1") << false << "error: AI (12345...) is not a known AI";
        QTest::newRow("GTIN too short")
            << QByteArray("[01]0950600013435") << false
            << "error: AI (01): 13 characters do not fit its format N14";
        QTest::newRow("batch too long")
            << QByteArray("[10]ABCDEFGHIJKLMNOPQRSTU") << false
            << "error: AI (10): 21 characters do not fit its format X..20";
        // The format allows 6 or 12 digits. Here 260101 is followed by only 261, which makes 9.
        QTest::newRow("second date of 7007 cut")
            << QByteArray("[7007]260101261") << false
            << "error: AI (7007): 9 characters do not fit its format N6 [N6]";
        QTest::newRow("no data") << QByteArray("[01]09506000134352[10]") << false
                                 << "error: AI (10): No data";
        QTest::newRow("letter in a GTIN")
            << QByteArray("[01]0950600013435A") << false
            << "error: AI (01): Character 'A' does not fit its format N14";
        QTest::newRow("character outside set 82")
            << QByteArray("[10]AB#") << false
            << "error: AI (10): Character '#' does not fit its format X..20";
        QTest::newRow("lower case outside set 39")
            << QByteArray("[8010]ab") << false
            << "error: AI (8010): Character 'a' does not fit its format Y..30";
        // The two bytes form one UTF-8 character, and the message names that character rather than
        // its first byte.
        QTest::newRow("non-ASCII") << QByteArray("[10]AB\xc3\xa9") << false
                                   << "error: AI (10): Character '\u00e9' does not fit its "
                                      "format X..20";
        // A lone 0xe9 is not valid UTF-8, so the message shows the byte as an escape.
        QTest::newRow("invalid UTF-8") << QByteArray("[10]AB\xe9") << false
                                       << "error: AI (10): Character '\\xe9' does not fit its "
                                          "format X..20";
        // Weights 3 and 1 alternate from the right over the digits before the last: 0950110153000
        // gives 33 + 14 = 47, and 3 is missing to 50.
        QTest::newRow("GTIN check digit") << QByteArray("[01]09501101530004") << false
                                          << "error: AI (01): Check digit 4 is wrong, 3 expected";
        QTest::newRow("SSCC check digit") << QByteArray("[00]123456789012345678") << false
                                          << "error: AI (00): Check digit 8 is wrong, 5 expected";
        QTest::newRow("GLN check digit") << QByteArray("[414]1234567890127") << false
                                         << "error: AI (414): Check digit 7 is wrong, 8 expected";
        // The leading 0 adds nothing to the sum, so 123456789012 gives 66 + 26 = 92 and the digit
        // 8.
        QTest::newRow("GRAI check digit") << QByteArray("[8003]01234567890127") << false
                                          << "error: AI (8003): Check digit 7 is wrong, 8 expected";
        // 8 is the right check digit for 123456789012, which leaves the leading 1 as the fault to
        // report.
        QTest::newRow("GRAI without its zero") << QByteArray("[8003]11234567890128") << false
                                               << "error: AI (8003): The data must start with 0";
        QTest::newRow("GSRN check digit") << QByteArray("[8018]123456789012345679") << false
                                          << "error: AI (8018): Check digit 9 is wrong, 5 expected";
        QTest::newRow("month 13") << QByteArray("[17]141304") << false
                                  << "error: AI (17): 141304 is not a date";
        QTest::newRow("31 February")
            << QByteArray("[17]260231") << false << "error: AI (17): 260231 is not a date";
        QTest::newRow("29 February of a common year")
            << QByteArray("[11]250229") << false << "error: AI (11): 250229 is not a date";
        // The counterpart in goodData_data() is AI 15, where the same 260200 is accepted.
        QTest::newRow("day 00 where no day 00 is allowed")
            << QByteArray("[7006]260200") << false << "error: AI (7006): 260200 is not a date";
        QTest::newRow("hour 24") << QByteArray("[7003]2612312400") << false
                                 << "error: AI (7003): 2612312400 is not a date and time";
        QTest::newRow("neither yes nor no")
            << QByteArray("[4321]2") << false << "error: AI (4321): 2 is neither 0 nor 1";
        QTest::newRow("second AI checked too") << QByteArray("[01]09506000134352[17]261331")
                                               << false << "error: AI (17): 261331 is not a date";
        // Without its brackets the second AI counts as data: 14 digits, then 17 and 261231, make
        // 22 characters.
        QTest::newRow("missing brackets")
            << QByteArray("[01]0950600013435217261231") << false
            << "error: AI (01): 22 characters do not fit its format N14";
        QTest::newRow("no opening bracket")
            << QByteArray("01]09506000134352") << false << "error: AI (01) has no opening bracket";
        QTest::newRow("no AI at all")
            << QByteArray("09506000134352") << false
            << "error: GS1 data must start with an AI in brackets, as [01]";
        QTest::newRow("parentheses where brackets are read")
            << QByteArray("(01)09506000134352") << false
            << "error: GS1 data must start with an AI in brackets, as [01]";
        QTest::newRow("unbalanced parentheses") << QByteArray("(01)09506000134352(17261231") << true
                                                << "error: AI (17) has no closing parenthesis";
        QTest::newRow("unbalanced bracket") << QByteArray("[01]09506000134352[10[17]261231")
                                            << false << "error: AI (10) has no closing bracket";
        // In this notation a parenthesis can only delimit an AI. In brackets the same characters
        // are ordinary data, as a row of goodData_data() shows.
        QTest::newRow("closing parenthesis in the data")
            << QByteArray("(10)AB)C") << true
            << "error: AI (10): Character ')' does not fit AIs in parentheses";
        QTest::newRow("empty") << QByteArray() << false << "error: GS1 data is empty";
    }

    void badData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, parentheses);
        QFETCH(QString, expected);
        const auto notation = parentheses ? gs1::Notation::Parentheses : gs1::Notation::Brackets;
        QCOMPARE(gs1::check(data, notation), expected);
    }

    void goodData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("parentheses");
        QTest::newRow("pharmacy label")
            << QByteArray("[01]09506000134352[17]261231[10]ABC[21]12345") << false;
        QTest::newRow("in parentheses")
            << QByteArray("(01)09506000134352(17)261231(10)ABC") << true;
        QTest::newRow("day 00 of a best-before date") << QByteArray("[15]260200") << false;
        // 2028 is a leap year, unlike the 2025 of the rejected 250229.
        QTest::newRow("29 February of a leap year") << QByteArray("[17]280229") << false;
        QTest::newRow("parentheses in bracketed data") << QByteArray("[10]A(B)C") << false;
        QTest::newRow("optional part given") << QByteArray("[7007]260101260131") << false;
        QTest::newRow("variable length") << QByteArray("[3103]000750[30]12") << false;
        QTest::newRow("set 64") << QByteArray("[8030]AZaz09-_=") << false;
    }

    void goodData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, parentheses);
        const auto notation = parentheses ? gs1::Notation::Parentheses : gs1::Notation::Brackets;
        QCOMPARE(gs1::check(data, notation), QString());
    }

    // The digits are given without their check digit. For EAN-8, 9638507 gives 3 * 24 + 14 = 86,
    // so the result is 4.
    void checkDigit_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<int>("expected");
        QTest::newRow("GTIN-14") << QByteArray("0950600013435") << 2;
        QTest::newRow("EAN-13") << QByteArray("400638133393") << 1;
        QTest::newRow("EAN-8") << QByteArray("9638507") << 4;
        QTest::newRow("UPC-A") << QByteArray("03600029145") << 2;
        QTest::newRow("SSCC") << QByteArray("37612345000001003") << 9;
        // A plain 10 minus the last digit of the sum would give 10 here; the result has to wrap to
        // 0.
        QTest::newRow("sum divisible by 10") << QByteArray("0") << 0;
        // -1 marks input without a check digit, as 0 is a valid one.
        QTest::newRow("not digits") << QByteArray("12A") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }

    void checkDigit()
    {
        QFETCH(QByteArray, digits);
        QFETCH(int, expected);
        QCOMPARE(gs1::checkDigit(digits), expected);
    }
};

// Nothing here paints, so the tests run without a GUI application and need no display.
QTEST_GUILESS_MAIN(TestGs1)
#include "tst_gs1.moc"
