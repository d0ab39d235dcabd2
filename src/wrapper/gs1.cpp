// SPDX-License-Identifier: BSD-3-Clause
#include "gs1.h"

#include <QVector>
#include <cstring>

namespace
{

// One row of AIs that share a format: the AIs whose digits but the last lie from prefixLow to
// prefixHigh and whose last digit lies from lastLow to lastHigh.
//
// A format is a list of components: N digits, X the 82 characters of GS1's set 82, Y the 39 of set
// 39, Z the 64 of set 64; a length (14) or a maximum length (..20); in brackets when optional;
// after a comma the check of the component. The checks: csum (a mod-10 check digit last), yymmdd (a
// date), yymmd0 (a date whose day may be 00), yymmddhh and yymmddhhmm (a date with the time),
// hhmm, yesno (0 or 1), zero (the digit 0), key (data that starts with the digits of a GS1
// company prefix), winding (a roll's winding direction: 0, 1 or 9). Others name what only the
// encoder checks (country and currency codes, IBANs, coordinates, the GMN's check characters,
// coupon codes).
struct AiRow {
    // Kept as text so that leading zeros and the number of digits survive: AI 01 is the prefix "0"
    // with the last digit '1'. Both ends of a range have the same number of digits, which rowOf
    // and knownAis rely on.
    const char* prefixLow;
    const char* prefixHigh;
    char lastLow;
    char lastHigh;
    // Parsed again on each use by formatOf and formatText, so the spelling matters: one space
    // between components, no space inside one, and the closing bracket after the checks.
    const char* format;
};

// The AIs of the GS1 General Specifications.
constexpr AiRow kAis[] = {
    {"0", "0", '0', '0', "N18,csum"},
    {"0", "0", '1', '2', "N14,csum"},
    {"1", "1", '0', '0', "X..20"},
    {"1", "1", '1', '3', "N6,yymmd0"},
    {"1", "1", '5', '7', "N6,yymmd0"},
    {"2", "2", '0', '0', "N2"},
    {"2", "2", '1', '2', "X..20"},
    {"23", "23", '5', '5', "X..28"},
    {"24", "24", '0', '1', "X..30"},
    {"24", "24", '2', '2', "N..6"},
    {"24", "24", '3', '3', "X..20"},
    {"25", "25", '0', '1', "X..30"},
    {"25", "25", '3', '3', "N13,csum [X..17]"},
    {"25", "25", '4', '4', "X..20"},
    {"25", "25", '5', '5', "N13,csum [N..12]"},
    {"3", "3", '0', '0', "N..8"},
    {"310", "316", '0', '5', "N6"},
    {"320", "329", '0', '5', "N6"},
    {"330", "337", '0', '5', "N6"},
    {"340", "349", '0', '5', "N6"},
    {"350", "357", '0', '5', "N6"},
    {"360", "369", '0', '5', "N6"},
    {"3", "3", '7', '7', "N..8"},
    {"390", "390", '0', '9', "N..15"},
    {"391", "391", '0', '9', "N3,iso4217 N..15"},
    {"392", "392", '0', '9', "N..15"},
    {"393", "393", '0', '9', "N3,iso4217 N..15"},
    {"394", "394", '0', '3', "N4"},
    {"395", "395", '0', '5', "N6"},
    {"40", "40", '0', '0', "X..30"},
    {"40", "40", '1', '1', "X..30,key"},
    {"40", "40", '2', '2', "N17,csum"},
    {"40", "40", '3', '3', "X..30"},
    {"41", "41", '0', '7', "N13,csum"},
    {"42", "42", '0', '0', "X..20"},
    {"42", "42", '1', '1', "N3,iso3166 X..9"},
    {"42", "42", '2', '2', "N3,iso3166"},
    {"42", "42", '3', '3', "N3,iso3166 [N..12,iso3166list]"},
    {"42", "42", '4', '4', "N3,iso3166"},
    {"42", "42", '5', '5', "N3,iso3166 [N..12,iso3166list]"},
    {"42", "42", '6', '6', "N3,iso3166"},
    {"42", "42", '7', '7', "X..3"},
    {"430", "430", '0', '1', "X..35,pcenc"},
    {"430", "430", '2', '6', "X..70,pcenc"},
    {"430", "430", '7', '7', "X2,iso3166alpha2"},
    {"430", "430", '8', '8', "X..30"},
    {"430", "430", '9', '9', "N20,latlong"},
    {"431", "431", '0', '1', "X..35,pcenc"},
    {"431", "431", '2', '6', "X..70,pcenc"},
    {"431", "431", '7', '7', "X2,iso3166alpha2"},
    {"431", "431", '8', '8', "X..20"},
    {"431", "431", '9', '9', "X..30"},
    {"432", "432", '0', '0', "X..35,pcenc"},
    {"432", "432", '1', '3', "N1,yesno"},
    {"432", "432", '4', '5', "N10,yymmddhhmm"},
    {"432", "432", '6', '6', "N6,yymmdd"},
    {"433", "433", '0', '3', "N6 [X1,hyphen]"},
    {"700", "700", '1', '1', "N13"},
    {"700", "700", '2', '2', "X..30"},
    {"700", "700", '3', '3', "N10,yymmddhhmm"},
    {"700", "700", '4', '4', "N..4"},
    {"700", "700", '5', '5', "X..12"},
    {"700", "700", '6', '6', "N6,yymmdd"},
    {"700", "700", '7', '7', "N6,yymmdd [N6,yymmdd]"},
    {"700", "700", '8', '8', "X..3"},
    {"700", "700", '9', '9', "X..10"},
    {"701", "701", '0', '0', "X..2"},
    {"701", "701", '1', '1', "N6,yymmdd [N4,hhmm]"},
    {"702", "702", '0', '2', "X..20"},
    {"702", "702", '3', '3', "X..30,key"},
    {"703", "703", '0', '9', "N3,iso3166 X..27"},
    {"704", "704", '0', '0', "N1 X3"},
    {"71", "71", '0', '6', "X..20"},
    {"723", "723", '0', '9', "X2 X..28"},
    {"724", "724", '0', '0', "X..20"},
    {"724", "724", '1', '1', "N2"},
    {"724", "724", '2', '2', "X..25"},
    {"800", "800", '1', '1', "N4 N5 N3 N1,winding N1"},
    {"800", "800", '2', '2', "X..20"},
    {"800", "800", '3', '3', "N1,zero N13,csum [X..16]"},
    {"800", "800", '4', '4', "X..30,key"},
    {"800", "800", '5', '5', "N6"},
    {"800", "800", '6', '6', "N14,csum N2 N2"},
    {"800", "800", '7', '7', "X..34,iban"},
    {"800", "800", '8', '8', "N8,yymmddhh [N..4]"},
    {"800", "800", '9', '9', "X..50"},
    {"801", "801", '0', '0', "Y..30,key"},
    {"801", "801", '1', '1', "N..12"},
    {"801", "801", '2', '2', "X..20"},
    {"801", "801", '3', '3', "X..25,key,csumalpha"},
    {"801", "801", '7', '8', "N18,csum"},
    {"801", "801", '9', '9', "N..10"},
    {"802", "802", '0', '0', "X..25"},
    {"802", "802", '6', '6', "N14,csum N2 N2"},
    {"803", "803", '0', '0', "Z..90"},
    {"811", "811", '0', '0', "X..70,couponcode"},
    {"811", "811", '1', '1', "N4"},
    {"811", "811", '2', '2', "X..70,couponposoffer"},
    {"820", "820", '0', '0', "X..70"},
    {"9", "9", '0', '0', "X..30"},
    {"9", "9", '1', '9', "X..90"},
};

// AIs have two to four digits.
constexpr int kLongestAi = 4;

enum class Kind { Digits, Set82, Set39, Set64 };

// One parsed component of a format. checkValue consumes data by these lengths, and sampleOf builds
// test data from the same fields.
struct Component {
    Kind kind = Kind::Digits;
    // Equal to maxLength for a fixed length; 1 for a variable one, so a component that is present
    // is never empty.
    int minLength = 0;
    int maxLength = 0;
    bool optional = false;
    // In the order written. checkValue runs them all and stops at the first failure, while
    // sampleOf looks at the first alone.
    QList<QByteArray> checks;
};

using Format = QVector<Component>;

Kind kindOf(char letter)
{
    switch (letter) {
    case 'X':
        return Kind::Set82;
    case 'Y':
        return Kind::Set39;
    case 'Z':
        return Kind::Set64;
    default:
        return Kind::Digits;
    }
}

// One component as the table writes it: "N13,csum", "[X..17]".
Component componentOf(QByteArray token)
{
    Component c;
    // The brackets enclose the checks too, so they come off before the comma is looked for.
    // "[N6,yymmdd]" becomes "N6,yymmdd"; with the bracket left on, the check would read "yymmdd]"
    // and match nothing in checkFailure.
    c.optional = token.startsWith('[');
    if (c.optional)
        token = token.mid(1, token.size() - 2);
    const int comma = token.indexOf(',');
    if (comma >= 0) {
        // What follows the first comma may be several checks: "X..25,key,csumalpha" gives "key"
        // and "csumalpha", and the token shrinks to "X..25".
        c.checks = token.mid(comma + 1).split(',');
        token.truncate(comma);
    }
    c.kind = kindOf(token.at(0));
    // "X..20" has its number from index 3 and gives lengths 1 to 20; "N13" has it from index 1 and
    // gives exactly 13.
    const bool variable = token.mid(1, 2) == "..";
    c.maxLength = token.mid(variable ? 3 : 1).toInt();
    c.minLength = variable ? 1 : c.maxLength;
    return c;
}

// The components keep the order of the table, which is the order in which checkValue walks through
// the data.
Format formatOf(const AiRow& row)
{
    Format format;
    for (const QByteArray& token : QByteArray(row.format).split(' '))
        format.append(componentOf(token));
    return format;
}

// The format as GS1 writes it, without the checks: "N13 [X..17]".
QString formatText(const AiRow& row)
{
    QStringList parts;
    for (const QByteArray& token : QByteArray(row.format).split(' ')) {
        const int comma = token.indexOf(',');
        QString part = QString::fromLatin1(comma < 0 ? token : token.left(comma));
        // Cutting at the comma also cut off the closing bracket, so it is put back: "[N4,hhmm]"
        // becomes "[N4" and then "[N4]". An optional component without checks still has its own.
        if (token.startsWith('[') && comma >= 0)
            part += QLatin1Char(']');
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// False for empty text as well, which is why checkDigit returns -1 for it and rowOf needs no
// digits to be there.
bool isDigits(const QByteArray& text)
{
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.isEmpty();
}

// Splits the AI into its prefix and last digit and scans the table for the first row that holds
// both. 3103 gives "310" and '3', which falls in the row 310 to 316 with last digits 0 to 5; 3106
// falls outside it. The result points into the static table, so it stays valid; null means the AI
// is unknown.
const AiRow* rowOf(const QByteArray& ai)
{
    if (ai.size() < 2 || ai.size() > kLongestAi || !isDigits(ai))
        return nullptr;
    const QByteArray prefix = ai.left(ai.size() - 1);
    const char last = ai.at(ai.size() - 1);
    for (const AiRow& row : kAis) {
        // With equal lengths, the byte order of the comparison below is the numeric order of the
        // prefixes.
        if (int(std::strlen(row.prefixLow)) != prefix.size())
            continue;
        if (prefix >= row.prefixLow && prefix <= row.prefixHigh && last >= row.lastLow &&
            last <= row.lastHigh)
            return &row;
    }
    return nullptr;
}

bool inSet(Kind kind, char c)
{
    static const char set82[] = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_"
                                "abcdefghijklmnopqrstuvwxyz";
    static const char set39[] = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char set64[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz=";
    // strchr also finds the terminating zero of a string, so a zero byte would otherwise count as
    // a member of all three letter sets.
    if (c == '\0')
        return false;
    switch (kind) {
    case Kind::Digits:
        return c >= '0' && c <= '9';
    case Kind::Set82:
        return std::strchr(set82, c) != nullptr;
    case Kind::Set39:
        return std::strchr(set39, c) != nullptr;
    case Kind::Set64:
        return std::strchr(set64, c) != nullptr;
    }
    return false;
}

QString aiError(const QByteArray& ai, const QString& problem)
{
    // Both arguments go in with one call to arg, so a percent sign followed by a digit in the
    // problem text is not taken for a placeholder. The AI stands in parentheses whichever notation
    // the input uses.
    return QStringLiteral("error: AI (%1): %2").arg(QString::fromLatin1(ai), problem);
}

// The character that starts at byte i, as a person would read it.
QString characterAt(const QByteArray& text, int i)
{
    const unsigned char byte = text.at(i);
    if (byte >= 0x20 && byte < 0x7F)
        return QString(QLatin1Char(char(byte)));
    // Four bytes are the longest UTF-8 sequence. Bytes of a following character may be decoded or
    // cut short here too, but only the first character is used.
    const QString decoded = QString::fromUtf8(text.mid(i, 4));
    // A character beyond U+FFFF takes two UTF-16 units, and returning one alone would leave half a
    // surrogate pair.
    if (byte >= 0x80 && !decoded.isEmpty() && decoded.at(0) != QChar::ReplacementCharacter)
        return decoded.at(0).isHighSurrogate() ? decoded.left(2) : decoded.left(1);
    // Control characters and bytes that are not valid UTF-8 appear as their hexadecimal value:
    // byte 0x0A gives "\x0a".
    return QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

QString readable(const QByteArray& text)
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        const QString c = characterAt(text, i);
        result += c;
        // characterAt may have read several bytes, so the index skips the rest of them. One unit
        // from 0x80 up skips its UTF-8 length less one, a surrogate pair skips three. An escape
        // such as "\x0a" has four units and stands for one byte, so nothing is skipped.
        if (c.size() == 1 && c.at(0).unicode() >= 0x80)
            i += c.toUtf8().size() - 1;
        else if (c.size() == 2)
            i += 3;
    }
    return result;
}

int daysIn(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Two-digit years lie within 50 years of today, where every fourth year is a leap year.
    return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}

// Reads in base ten, so a leading zero does no harm: "08" gives 8.
int number(const QByteArray& digits, int from, int count)
{
    return digits.mid(from, count).toInt();
}

bool isDate(const QByteArray& d, bool dayMayBeZero)
{
    const int month = number(d, 2, 2);
    const int day = number(d, 4, 2);
    // Must come before daysIn, which uses the month less one as an index into its table of twelve.
    if (month < 1 || month > 12)
        return false;
    // 260230 fails, because 26 is not divisible by 4 and February ends at 28; 240229 passes.
    // 260200 passes only where the day may be 00, but 260001 fails in either case for its month.
    return (day == 0 && dayMayBeZero) || (day >= 1 && day <= daysIn(month, number(d, 0, 2)));
}

// The time starts at from: 6 after a date, 0 when it stands alone.
bool isTime(const QByteArray& d, int from, bool withMinutes)
{
    return number(d, from, 2) <= 23 && (!withMinutes || number(d, from + 2, 2) <= 59);
}

// Why the component's value fails its check; empty when it passes or has no check of varnel's.
QString checkFailure(const QByteArray& check, const QByteArray& v)
{
    // checkValue has already tested the length and characters of v, so the branches below index
    // and convert it without testing again.
    if (check == "csum") {
        const int expected = gs1::checkDigit(v.left(v.size() - 1));
        const int given = v.at(v.size() - 1) - '0';
        if (expected != given)
            return QStringLiteral("Check digit %1 is wrong, %2 expected").arg(given).arg(expected);
    } else if (check == "yymmdd" || check == "yymmd0") {
        if (!isDate(v, check == "yymmd0"))
            return QStringLiteral("%1 is not a date").arg(QString::fromLatin1(v));
    } else if (check == "yymmddhh" || check == "yymmddhhmm") {
        if (!isDate(v, false) || !isTime(v, 6, check == "yymmddhhmm"))
            return QStringLiteral("%1 is not a date and time").arg(QString::fromLatin1(v));
    } else if (check == "hhmm") {
        if (!isTime(v, 0, true))
            return QStringLiteral("%1 is not a time").arg(QString::fromLatin1(v));
    } else if (check == "yesno") {
        if (v != "0" && v != "1")
            return QStringLiteral("%1 is neither 0 nor 1").arg(QString::fromLatin1(v));
    } else if (check == "zero") {
        if (v != "0")
            return QStringLiteral("The data must start with 0");
    } else if (check == "winding") {
        if (v != "0" && v != "1" && v != "9")
            return QStringLiteral("%1 is not a winding direction: 0, 1 or 9")
                .arg(QString::fromLatin1(v));
    } else if (check == "key") {
        // Tests the first character alone; how long the company prefix is and whether it was
        // issued are not looked at.
        if (v.at(0) < '0' || v.at(0) > '9')
            return QStringLiteral("The data must start with a GS1 company prefix");
    } else if (check == "hyphen") {
        if (v != "-")
            return QStringLiteral("%1 is not a minus sign").arg(QString::fromLatin1(v));
    }
    // A check name without a branch above also ends here and counts as passed.
    return {};
}

// Together with maximumLength this gives only the outer bounds. "N6,yymmdd [N6,yymmdd]" allows 6
// to 12, so 8 characters get past the bounds and are refused later, when the second component
// finds 2 characters instead of 6.
int minimumLength(const Format& format)
{
    int length = 0;
    for (const Component& c : format)
        length += c.optional ? 0 : c.minLength;
    return length;
}

int maximumLength(const Format& format)
{
    int length = 0;
    for (const Component& c : format)
        length += c.maxLength;
    return length;
}

QString lengthError(const QByteArray& ai, const AiRow& row, int length)
{
    return aiError(
        ai,
        QStringLiteral("%1 characters do not fit its format %2").arg(length).arg(formatText(row)));
}

// Walks the components from left to right, each taking its share of the value from position at:
// first the length, then the characters, then the checks. The first problem found is returned as a
// full message, an empty string when there is none.
QString checkValue(const QByteArray& ai, const AiRow& row, const QByteArray& value)
{
    const Format format = formatOf(row);
    if (value.isEmpty())
        return aiError(ai, QStringLiteral("No data"));
    if (value.size() < minimumLength(format) || value.size() > maximumLength(format))
        return lengthError(ai, row, value.size());
    int at = 0;
    for (const Component& c : format) {
        const int rest = value.size() - at;
        // An optional component is left out only when no data remains. Once something remains it
        // must fit the component in full.
        if (rest == 0 && c.optional)
            break;
        // A variable component takes as much as it may and leaves nothing for a successor to
        // claim. This works because variable components stand last in the formats of the table;
        // one placed before a required component would need another way of splitting.
        const int take = c.minLength == c.maxLength ? c.minLength : qMin(rest, c.maxLength);
        // Reached when a fixed component has too little data left, before the loop below could
        // read past the end of the value.
        if (take > rest)
            return lengthError(ai, row, value.size());
        for (int i = at; i < at + take; ++i) {
            // All characters accepted so far are ASCII, so a byte that fails here is the first of
            // its character and characterAt can decode it whole.
            if (!inSet(c.kind, value.at(i)))
                return aiError(ai, QStringLiteral("Character '%1' does not fit its format %2")
                                       .arg(characterAt(value, i), formatText(row)));
        }
        // Runs after the character test, so that csum and the date checks see only digits.
        for (const QByteArray& check : c.checks) {
            const QString failure = checkFailure(check, value.mid(at, take));
            if (!failure.isEmpty())
                return aiError(ai, failure);
        }
        at += take;
    }
    if (at != value.size())
        return lengthError(ai, row, value.size());
    return {};
}

// The two characters serve the parser in gs1::check, the two words its error messages.
struct Marks {
    char open;
    char close;
    QString name;
    QString plural;
};

Marks marksOf(gs1::Notation notation)
{
    if (notation == gs1::Notation::Parentheses)
        return {'(', ')', QStringLiteral("parenthesis"), QStringLiteral("parentheses")};
    return {'[', ']', QStringLiteral("bracket"), QStringLiteral("brackets")};
}

int leadingDigits(const QByteArray& text, int from)
{
    int end = from;
    while (end < text.size() && text.at(end) >= '0' && text.at(end) <= '9')
        ++end;
    return end - from;
}

// The AI that an unclosed mark seems to open: the longest known AI its digits start with.
QByteArray openedAi(const QByteArray& text, int from)
{
    const QByteArray digits = text.mid(from, leadingDigits(text, from));
    // Longest first, because a short AI can run straight into its data. In "[0109506000134352"
    // neither 0109 nor 010 is known, so the message names 01.
    for (int length = 4; length >= 2; --length) {
        if (digits.size() >= length && rowOf(digits.left(length)))
            return digits.left(length);
    }
    // No known AI fits, so the message shows the first four digits, or the first four bytes when
    // there is no digit at all.
    return digits.isEmpty() ? text.mid(from, 4) : digits.left(4);
}

QString startError(const QByteArray& text, const Marks& m)
{
    const int digits = leadingDigits(text, 0);
    // Two to four digits followed by a closing mark look like an AI that lost its opening one:
    // "01]09506000134352" gets this message, while plain "09506000134352" gets the general one
    // below.
    if (digits >= 2 && digits <= 4 && text.size() > digits && text.at(digits) == m.close)
        return QStringLiteral("error: AI (%1) has no opening %2")
            .arg(QString::fromLatin1(text.left(digits)), m.name);
    return QStringLiteral("error: GS1 data must start with an AI in %1, as %2%3")
        .arg(m.plural, QString(QLatin1Char(m.open)), QStringLiteral("01") + QLatin1Char(m.close));
}

} // namespace

// Takes one AI and its data per round and returns at the first error, so later AIs are not
// examined. Each AI is judged alone: neither repeated AIs nor combinations of them are looked at.
QString gs1::check(const QByteArray& text, Notation notation)
{
    const Marks m = marksOf(notation);
    if (text.isEmpty())
        return QStringLiteral("error: GS1 data is empty");
    if (text.at(0) != m.open)
        return startError(text, m);
    int at = 0;
    // At the top of each round at is the index of an opening mark. The test of the first character
    // ensures it for the first round, and later rounds start where the next opening mark was
    // found.
    while (at < text.size()) {
        const int close = text.indexOf(m.close, at + 1);
        const int nextOpen = text.indexOf(m.open, at + 1);
        // An opening mark before the closing one means that this AI was never closed: in
        // "[01[10]ABC" the bracket after 10 must not be taken as the end of 01.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close))
            return QStringLiteral("error: AI (%1) has no closing %2")
                .arg(QString::fromLatin1(openedAi(text, at + 1)), m.name);
        const QByteArray ai = text.mid(at + 1, close - at - 1);
        int end = text.indexOf(m.open, close + 1);
        if (end < 0)
            end = text.size();
        const QByteArray value = text.mid(close + 1, end - close - 1);
        // Set 82 contains both parentheses, so data that holds them cannot be written in the
        // parentheses notation, where "(" starts the next AI and ")" is refused here. Square
        // brackets are in none of the sets, so that notation has no such conflict.
        if (value.contains(m.close))
            return aiError(ai, QStringLiteral("Character '%1' does not fit AIs in %2")
                                   .arg(QLatin1Char(m.close))
                                   .arg(m.plural));
        const AiRow* row = rowOf(ai);
        // The text between the marks can be of any length, so the message shows at most five bytes
        // of it: "[123456789]" is reported as 12345..., while five bytes or fewer appear whole.
        // Empty marks end up here as well.
        if (!row)
            return QStringLiteral("error: AI (%1) is not a known AI")
                .arg(readable(ai.left(kLongestAi + 1)) + (ai.size() > kLongestAi + 1 ? "..." : ""));
        const QString failure = checkValue(ai, *row, value);
        if (!failure.isEmpty())
            return failure;
        at = end;
    }
    return {};
}

// For 0950600013435 the weighted sum is 78, which leaves 8 and gives the check digit 2, as in
// 09506000134352.
int gs1::checkDigit(const QByteArray& digits)
{
    if (!isDigits(digits))
        return -1;
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        // Weights are counted from the right, where the last digit has weight 3, so zeros added in
        // front do not change the result.
        const int weight = (digits.size() - i) % 2 == 1 ? 3 : 1;
        // Kept modulo 10 so that no length of digits can overflow the sum.
        sum = (sum + (digits.at(i) - '0') * weight) % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

QStringList gs1::knownAis()
{
    QStringList ais;
    for (const AiRow& row : kAis) {
        const int width = int(std::strlen(row.prefixLow));
        // Ranges are counted as numbers and then padded to the width of the prefix; without the
        // padding, a prefix with a leading zero would lose it.
        for (int p = QByteArray(row.prefixLow).toInt(); p <= QByteArray(row.prefixHigh).toInt();
             ++p) {
            for (char last = row.lastLow; last <= row.lastHigh; ++last)
                ais.append(QStringLiteral("%1%2").arg(p, width, 10, QLatin1Char('0')).arg(last));
        }
    }
    // Sorts as text, so 30 comes before 3100, and the result does not depend on the order of the
    // rows.
    ais.sort();
    return ais;
}

namespace
{

// A valid value of one component: digits or letters, a date, a time, a check digit last.
QByteArray sampleOf(const Component& c, bool longest)
{
    const QByteArray check = c.checks.value(0);
    const bool fixed = c.minLength == c.maxLength;
    // A short sample of a variable component has three characters, or fewer if its maximum is
    // lower (X..2 gives two). A fixed component has just one possible length.
    const int length = longest || fixed ? c.maxLength : qMin(c.maxLength, 3);
    if (check == "yymmdd" || check == "yymmd0")
        return "260131";
    if (check == "yymmddhh")
        return "26013123";
    if (check == "yymmddhhmm")
        return "2601312359";
    if (check == "hhmm")
        return "2359";
    if (check == "yesno" || check == "winding")
        return "1";
    if (check == "zero")
        return "0";
    if (check == "hyphen")
        return "-";
    if (check == "iso3166")
        return "276";
    if (check == "iso4217")
        return "978";
    // Whole country codes of three digits: one for the short length 3, four for the longest length
    // 12.
    if (check == "iso3166list")
        return QByteArray("276").repeated(length / 3);
    if (check == "iso3166alpha2")
        return "DE";
    QByteArray value;
    // Digits run from 1 to 9 and start over; the other kinds repeat A1B2, whose characters belong
    // to all three sets.
    for (int i = 0; i < length; ++i)
        value.append(c.kind == Kind::Digits ? char('1' + i % 9) : "A1B2"[i % 4]);
    // The generated text starts with a letter, which the key check refuses, so digits replace its
    // start: "A1B" becomes "123".
    if (check == "key")
        value.replace(0, qMin(4, length), QByteArray("1234").left(length));
    // The last digit is computed from those before it. For N14 these are 1234567891234 with the
    // check digit 3.
    if (check == "csum")
        value[length - 1] = char('0' + gs1::checkDigit(value.left(length - 1)));
    return value;
}

} // namespace

// Joins the samples of the components in format order, without the AI or its marks. For 253 the
// short value is the 13 digits alone, and the longest adds the 17 characters of the optional part.
QByteArray gs1::sampleValue(const QString& ai, bool longest)
{
    const AiRow* row = rowOf(ai.toLatin1());
    if (!row)
        return {};
    QByteArray value;
    for (const Component& c : formatOf(*row)) {
        if (!c.optional || longest)
            value += sampleOf(c, longest);
    }
    return value;
}
