// SPDX-License-Identifier: BSD-3-Clause
#include "symbologyname.h"

#include "symbologytable_p.h"

#include <QStringList>
#include <QVector>
#include <algorithm>

namespace
{

// Letters and digits only, in lower case: "Code 128 (Subset B)" and Code128SubsetB meet.
QString normalised(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        // The test is Unicode's, so accented letters and other scripts stay; spaces, brackets and
        // dashes go.
        if (c.isLetterOrNumber())
            out.append(c.toLower());
    }
    return out;
}

// Both spellings of a row, its key and its display name, in the form parseSymbology() gives the
// user's text, so that plain string comparison is enough.
QStringList namesOf(const SymbologyRow& row)
{
    return {normalised(QString::fromLatin1(row.key)), normalised(QString::fromUtf8(row.name))};
}

// Levenshtein distance in two rows: at the start of round i, previous[j] is the cost of turning
// the first i - 1 characters of a into the first j of b. "qr" against "qrcode" gives 4, one for
// each inserted letter.
int editDistance(const QString& a, const QString& b)
{
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int substitute = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
        }
        // The finished row becomes the one to read from, so the result is in previous, not
        // current. With an empty a no round runs and the first row already holds the answer, b's
        // length.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// Null for an empty table. On a tie the earlier row stays, as a later one has to be strictly
// closer.
const SymbologyRow* closest(const QString& wanted)
{
    const SymbologyRow* best = nullptr;
    int bestDistance = 0;
    for (const SymbologyRow& row : symbologyRows()) {
        for (const QString& name : namesOf(row)) {
            const int distance = editDistance(wanted, name);
            if (!best || distance < bestDistance) {
                best = &row;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The rows a normalised name names exactly, or else those it starts.
QVector<const SymbologyRow*> named(const QString& wanted)
{
    // An exact match beats any number of longer names: where "abc" and "abcd" are both names,
    // "abc" gives the first alone and is not ambiguous. A row counts once even when both of its
    // names match.
    QVector<const SymbologyRow*> exact;
    QVector<const SymbologyRow*> started;
    for (const SymbologyRow& row : symbologyRows()) {
        const QStringList names = namesOf(row);
        if (names.contains(wanted))
            exact.append(&row);
        else if (std::any_of(names.begin(), names.end(),
                             [&](const QString& n) { return n.startsWith(wanted); }))
            started.append(&row);
    }
    return exact.isEmpty() ? started : exact;
}

QString describe(const SymbologyRow& row)
{
    return QStringLiteral("%1 (\"%2\")").arg(QLatin1String(row.key), QString::fromUtf8(row.name));
}

} // namespace

bool parseSymbology(const QString& text, int* zint, QString* error)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // A number is not looked up here, so one that varnel does not paint still succeeds;
    // renderSymbol() refuses it.
    if (isNumber) {
        *zint = number;
        return true;
    }
    const QString wanted = normalised(text);
    if (wanted.isEmpty()) {
        *error =
            QStringLiteral("bad symbology '%1': expected a name or a libzint number").arg(text);
        return false;
    }
    const QVector<const SymbologyRow*> rows = named(wanted);
    if (rows.size() == 1) {
        *zint = rows.first()->zint;
        return true;
    }
    // All values go in by one arg() call, so that a "%2" typed by the user is not taken for a
    // placeholder.
    if (rows.size() > 1) {
        *error = QStringLiteral("ambiguous symbology '%1': %2 or %3 among others")
                     .arg(text, describe(*rows[0]), describe(*rows[1]));
        return false;
    }
    *error = QStringLiteral("unknown symbology '%1': the closest is %2; --list-symbologies lists "
                            "them all")
                 .arg(text, describe(*closest(wanted)));
    return false;
}

QString symbologyList()
{
    QString list;
    for (const SymbologyRow& row : symbologyRows()) {
        const QuietZone& z = row.zone;
        // Negative widths align left, positive ones right. The four zone numbers are joined first,
        // to be padded as a single column.
        list +=
            QStringLiteral("%1 %2  %3 %4  %5\n")
                .arg(QLatin1String(row.key), -31)
                .arg(row.zint, 3)
                .arg(QLatin1String(familyName(row.family)), -15)
                .arg(
                    QStringLiteral("%1 %2 %3 %4").arg(z.left).arg(z.right).arg(z.top).arg(z.bottom),
                    -11)
                .arg(QString::fromUtf8(row.name));
    }
    return list;
}
