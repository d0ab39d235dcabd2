// SPDX-License-Identifier: BSD-3-Clause
#include "eanrules.h"
#include "gs1.h"

#include <QByteArray>
#include <QString>

int eanCharacterCount(const QByteArray& data)
{
    // Counted at every step of a fit: ASCII, as digits are, without decoding it.
    int ascii = 0;
    // An empty array starts at its terminator and counts 0. The first byte of 0x80 or more drops
    // the count and decodes everything from the start, so a two-byte letter counts once; the cast
    // matters because char may be signed.
    for (const char* c = data.constData(); *c != '\0'; ++c, ++ascii) {
        if (uchar(*c) >= 0x80)
            return QString::fromUtf8(data.constData()).size();
    }
    return ascii;
}

bool eanLengthFits(int variant, const QByteArray& data)
{
    const int length = eanCharacterCount(data);
    switch (variant) {
    case EanAddOn2:
        return length <= kAddOn2Length;
    case EanAddOn5:
        return length <= kAddOn5Length;
    case Ean8:
        return length == kEan8Length;
    case Ean13:
        return length == kEan13Length;
    default:
        return false;
    }
}

EanVariant eanVariantForLength(int characters)
{
    // The lower bound keeps empty data out of the add-ons: 0 falls through to Ean13, as do 6 and
    // 8.
    if (characters >= 1 && characters <= kAddOn2Length)
        return EanAddOn2;
    if (characters > kAddOn2Length && characters <= kAddOn5Length)
        return EanAddOn5;
    if (characters == kEan8Length)
        return Ean8;
    return Ean13;
}

namespace
{

// The digits of the UPC-A that a UPC-E's number system and six digits stand for, whose check
// digit is the UPC-E's.
QByteArray upcAOfUpcE(const QByteArray& e)
{
    // Needs seven digits, as d.at(5) reads the last of them; the length test in withoutCheckDigit
    // ensures that.
    const QByteArray system = e.left(1);
    const QByteArray d = e.mid(1, 6);
    // The last digit selects where the zeros go, and each branch yields 11 digits: 0123456 becomes
    // 01234500006, while 0123450 becomes 01200000345.
    switch (d.at(5)) {
    case '0':
    case '1':
    case '2':
        return system + d.left(2) + d.at(5) + "0000" + d.mid(2, 3);
    case '3':
        return system + d.left(3) + "00000" + d.mid(3, 2);
    case '4':
        return system + d.left(4) + "00000" + d.at(4);
    default:
        return system + d.left(5) + "0000" + d.at(5);
    }
}

bool carriesCheckDigit(CheckedCode code, int length)
{
    // Lengths here include the check digit, so the EAN counts are one above the layouts' own: 13
    // and 8.
    switch (code) {
    case CheckedCode::Ean:
        return length == kEan13Length + 1 || length == kEan8Length + 1;
    case CheckedCode::UpcA:
        return length == 12;
    case CheckedCode::UpcE:
        return length == 8;
    }
    return false;
}

} // namespace

// A wrong check digit is still removed, so callers must look at failure and not at the result. It
// is written only on a mismatch and never cleared here.
QByteArray withoutCheckDigit(CheckedCode code, const QByteArray& data, QString* failure)
{
    if (!carriesCheckDigit(code, data.size()) || gs1::checkDigit(data) < 0)
        return data;
    const QByteArray digits = data.left(data.size() - 1);
    const int expected = gs1::checkDigit(code == CheckedCode::UpcE ? upcAOfUpcE(digits) : digits);
    // The length test has already ruled out empty data, so the last character exists; subtracting
    // '0' turns it into a number.
    const int given = data.at(data.size() - 1) - '0';
    if (given != expected)
        *failure =
            QStringLiteral("error: Check digit %1 is wrong, %2 expected").arg(given).arg(expected);
    return digits;
}
