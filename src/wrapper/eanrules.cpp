// SPDX-License-Identifier: BSD-3-Clause
#include "eanrules.h"

#include <QByteArray>
#include <QString>

int eanCharacterCount(const QByteArray& data)
{
    return QString::fromUtf8(data.constData()).size();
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
    if (characters >= 1 && characters <= kAddOn2Length)
        return EanAddOn2;
    if (characters > kAddOn2Length && characters <= kAddOn5Length)
        return EanAddOn5;
    if (characters == kEan8Length)
        return Ean8;
    return Ean13;
}
