// SPDX-License-Identifier: BSD-3-Clause
#include "carriermessage_p.h"

namespace
{
// The country code and the service class, at the message's end.
constexpr int kCodeDigits = 3;
constexpr int kMaxMode2Postcode = 9;
constexpr int kMaxMode3Postcode = 6;
// Beside letters and digits, the characters that mode 3 encodes in a postcode.
constexpr char kMode3Marks[] = " \"#$%&'()*+,-./:";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAllDigits(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

bool isMode3Character(char c)
{
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter || isDigit(c) || (c != '\0' && QByteArray(kMode3Marks).contains(c));
}

// Spaces fill the postcode's field at its end.
QByteArray withoutPadding(QByteArray postcode)
{
    while (postcode.endsWith(' '))
        postcode.chop(1);
    return postcode;
}

bool isMode2Postcode(const QByteArray& postcode)
{
    return !postcode.isEmpty() && postcode.size() <= kMaxMode2Postcode && isAllDigits(postcode);
}

// The encoder reads only the first 6 characters: a longer postcode would lose the rest.
bool isMode3Postcode(const QByteArray& postcode)
{
    if (postcode.isEmpty() || postcode.size() > kMaxMode3Postcode)
        return false;
    for (char c : postcode) {
        if (!isMode3Character(c))
            return false;
    }
    return true;
}

// The encoder takes a postcode of digits and spaces alone for mode 2 when it chooses.
bool choosesMode2(const QByteArray& postcode)
{
    for (char c : postcode) {
        if (!isDigit(c) && c != ' ')
            return false;
    }
    return true;
}

const char* const kMode2Rule = "1 to 9 digits";
const char* const kMode3Rule = "1 to 6 letters, digits, spaces or \"#$%&'()*+,-./:";

QString postcodeRefusal(int mode, const QByteArray& postcode)
{
    const bool mode2 = mode == 2 || (mode == 0 && choosesMode2(postcode));
    if (mode2 ? isMode2Postcode(postcode) : isMode3Postcode(postcode))
        return {};
    if (mode == 0)
        return QStringLiteral("error: MaxiCode postcode out of range: %1 for mode 2, or %2 for "
                              "mode 3")
            .arg(QLatin1String(kMode2Rule), QLatin1String(kMode3Rule));
    return QStringLiteral("error: MaxiCode mode %1 postcode out of range: %2")
        .arg(mode)
        .arg(QLatin1String(mode2 ? kMode2Rule : kMode3Rule));
}
} // namespace

QString carrierMessageRefusal(int mode, const QByteArray& primary)
{
    const bool structured = mode == 2 || mode == 3 || (mode == 0 && !primary.isEmpty());
    if (!structured)
        return {};
    if (primary.size() < 2 * kCodeDigits + 1)
        return QStringLiteral(
            "error: MaxiCode modes 2 and 3 take a structured carrier message as the primary "
            "message: a postcode, then a country code and a service class of 3 digits each");
    const QByteArray country = primary.right(2 * kCodeDigits).left(kCodeDigits);
    if (!isAllDigits(country))
        return QStringLiteral("error: MaxiCode country code out of range: 3 digits");
    if (!isAllDigits(primary.right(kCodeDigits)))
        return QStringLiteral("error: MaxiCode service class out of range: 3 digits");
    return postcodeRefusal(mode, withoutPadding(primary.chopped(2 * kCodeDigits)));
}
