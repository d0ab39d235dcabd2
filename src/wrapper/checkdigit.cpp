// SPDX-License-Identifier: BSD-3-Clause
#include "zintwrapper.h"

QString ZintWrapper::dataCheckDigit() const
{
    // Bytes after a zero byte are not part of the digits.
    QString digits =
        settings.data.isNull() ? QString() : QString::fromLatin1(settings.data.constData());
    if (digits.size() % 2 == 0)
        digits.prepend(QLatin1Char('0'));
    int even = 0;
    int odd = 0;
    for (int i = 0; i < digits.size(); ++i) {
        const int value = digits.mid(i, 1).toInt(nullptr, 10);
        // Kept modulo 10 so that no length of data can overflow the sums.
        int& sum = i % 2 == 0 ? even : odd;
        sum = (sum + value) % 10;
    }
    const int remainder = (3 * even + odd) % 10;
    return QString::number(remainder == 0 ? 0 : 10 - remainder, 10);
}
