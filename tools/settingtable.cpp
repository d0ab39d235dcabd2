// SPDX-License-Identifier: BSD-3-Clause
#include "settingtable.h"

#include "output.h"
#include "zintwrapper.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QVector>
#include <cmath>
#include <functional>

namespace
{

bool parseInt(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

bool parseReal(const QString& text, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && qIsFinite(*value);
}

// A length in drawing units, within the sides the tool paints: no coordinate past them.
bool parseLength(const QString& text, double* value)
{
    return parseReal(text, value) && std::abs(*value) <= kMaxSide;
}

bool parseBool(const QString& text, bool* value)
{
    static const QStringList yes = {"true", "yes", "on", "1"};
    static const QStringList no = {"false", "no", "off", "0"};
    const QString word = text.toLower();
    *value = yes.contains(word);
    return *value || no.contains(word);
}

bool parseBytes(const QString& text, QByteArray* value)
{
    *value = text.toUtf8();
    return true;
}

// Checked first: QColor warns about names it does not know.
bool parseColor(const QString& text, QColor* value)
{
    if (!QColor::isValidColor(text))
        return false;
    *value = QColor(text);
    return true;
}

bool parseBrush(const QString& text, QBrush* value)
{
    QColor color;
    if (!parseColor(text, &color))
        return false;
    *value = QBrush(color, Qt::SolidPattern);
    return true;
}

// "Family" or "Family,pixels".
bool parseFont(const QString& text, QFont* value)
{
    const int comma = text.lastIndexOf(QLatin1Char(','));
    const QString family = (comma < 0 ? text : text.left(comma)).trimmed();
    if (family.isEmpty())
        return false;
    *value = QFont(family);
    if (comma < 0)
        return true;
    int pixels = 0;
    if (!parseInt(text.mid(comma + 1).trimmed(), &pixels) || pixels < 1 || pixels > 1000)
        return false;
    value->setPixelSize(pixels);
    return true;
}

using Apply = std::function<bool(ZintWrapper&, const QString&)>;

struct Setting {
    const char* name;
    const char* expected;
    Apply apply;
};

// Parses the text into the setter's value type and hands it to the setter.
template <typename Value, typename Setter>
Apply through(bool (*parse)(const QString&, Value*), Setter setter)
{
    return [parse, setter](ZintWrapper& wrapper, const QString& text) {
        Value value;
        if (!parse(text, &value))
            return false;
        (wrapper.*setter)(value);
        return true;
    };
}

const char kInteger[] = "an integer";
const char kLength[] = "a number from -20000 to 20000";
const char kBool[] = "true or false";
const char kText[] = "text";
const char kColor[] = "a colour such as red or #336699";
const char kFont[] = "a font family, optionally followed by ,PIXELS";

const QVector<Setting>& settings()
{
    using W = ZintWrapper;
    static const QVector<Setting> table = {
        {"symbology", kInteger, through(parseInt, &W::setSymbology)},
        {"inputMode", kInteger, through(parseInt, &W::setInputMode)},
        {"moduleWidth", kLength, through(parseLength, &W::setModuleWidth)},
        {"barHeight", kLength, through(parseLength, &W::setBarHeight)},
        {"textFont", kFont, through(parseFont, &W::setTextFont)},
        {"font", kFont, through(parseFont, &W::setFont)},
        {"primaryMessage", kText, through(parseBytes, &W::setPrimaryMessage)},
        {"data", kText, through(parseBytes, &W::setData)},
        {"foregroundColor", kColor, through(parseColor, &W::setForegroundColor)},
        {"backgroundColor", kColor, through(parseColor, &W::setBackgroundColor)},
        {"foregroundBrush", kColor, through(parseBrush, &W::setForegroundBrush)},
        {"backgroundBrush", kColor, through(parseBrush, &W::setBackgroundBrush)},
        {"showText", kBool, through(parseBool, &W::setShowText)},
        {"textGap", kLength, through(parseLength, &W::setTextGap)},
        {"eanVariant", kInteger, through(parseInt, &W::setEanVariant)},
        {"guardExtension", kLength, through(parseLength, &W::setGuardExtension)},
        {"showQuietZoneMarks", kBool, through(parseBool, &W::setShowQuietZoneMarks)},
        {"rowHeightRatio", kInteger, through(parseInt, &W::setRowHeightRatio)},
        {"pdf417Columns", kInteger, through(parseInt, &W::setPdf417Columns)},
        {"pdf417SecurityLevel", kInteger, through(parseInt, &W::setPdf417SecurityLevel)},
        {"microQrVersion", kInteger, through(parseInt, &W::setMicroQrVersion)},
        {"microQrEccLevel", kInteger, through(parseInt, &W::setMicroQrEccLevel)},
        {"qrVersion", kInteger, through(parseInt, &W::setQrVersion)},
        {"qrEccLevel", kInteger, through(parseInt, &W::setQrEccLevel)},
        {"aztecEccLevel", kInteger, through(parseInt, &W::setAztecEccLevel)},
        {"aztecSize", kInteger, through(parseInt, &W::setAztecSize)},
        {"dataMatrixSize", kInteger, through(parseInt, &W::setDataMatrixSize)},
        {"dataMatrixShape", kInteger, through(parseInt, &W::setDataMatrixShape)},
        {"spareFlag", kBool, through(parseBool, &W::setSpareFlag)},
        {"compositeType", kInteger, through(parseInt, &W::setCompositeType)},
        {"compositeRowRatio", kInteger, through(parseInt, &W::setCompositeRowRatio)},
        {"separatorRatio", kInteger, through(parseInt, &W::setSeparatorRatio)},
        {"databarColumns", kInteger, through(parseInt, &W::setDatabarColumns)},
        {"code39CheckDigit", kInteger, through(parseInt, &W::setCode39CheckDigit)},
        {"msiCheckDigit", kInteger, through(parseInt, &W::setMsiCheckDigit)},
        {"eci", kInteger, through(parseInt, &W::setEci)},
        {"structuredAppendIndex", kInteger, through(parseInt, &W::setStructuredAppendIndex)},
        {"structuredAppendCount", kInteger, through(parseInt, &W::setStructuredAppendCount)},
        {"structuredAppendId", kText, through(parseBytes, &W::setStructuredAppendId)},
        {"readerInit", kBool, through(parseBool, &W::setReaderInit)},
        {"gs1GsSeparator", kBool, through(parseBool, &W::setGs1GsSeparator)},
    };
    return table;
}

const Setting* findSetting(const QString& name)
{
    for (const Setting& setting : settings()) {
        if (name == QLatin1String(setting.name))
            return &setting;
    }
    return nullptr;
}

} // namespace

QString settingName(const QString& assignment)
{
    return assignment.section(QLatin1Char('='), 0, 0).trimmed();
}

QStringList settingNames()
{
    QStringList names;
    for (const Setting& setting : settings())
        names << QLatin1String(setting.name);
    return names;
}

bool applySetting(ZintWrapper& wrapper, const QString& assignment, QString* error)
{
    const int equals = assignment.indexOf(QLatin1Char('='));
    if (equals < 0) {
        *error = QStringLiteral("bad --set '%1': expected name=value").arg(assignment);
        return false;
    }
    const QString name = settingName(assignment);
    const QString value = assignment.mid(equals + 1).trimmed();
    const Setting* setting = findSetting(name);
    if (!setting) {
        *error = QStringLiteral("unknown setting '%1'; the settings are %2")
                     .arg(name, settingNames().join(QStringLiteral(", ")));
        return false;
    }
    if (!setting->apply(wrapper, value)) {
        *error = QStringLiteral("bad value '%1' for %2: expected %3")
                     .arg(value, name, QLatin1String(setting->expected));
        return false;
    }
    return true;
}
