// SPDX-License-Identifier: BSD-3-Clause
#include "settingtable.h"

#include "output.h"
#include "varnelbarcode.h"

#include <QColor>
#include <QFont>
#include <QVector>
#include <cmath>
#include <functional>
#include <zint.h>

namespace
{

using Barcode = VarnelBarcode;

// Base 10 and the whole text: "", "2.5" and a number beyond int all fail, and Qt then returns 0,
// so the target is overwritten even on failure. Callers must look at the result before the value.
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

// A length in drawing units, within the sides the tool paints: no coordinate past them. The
// barcode would take a negative one as 0, which is not what was asked for.
bool parseLength(const QString& text, double* value)
{
    // Both bounds are included. They are repeated in words in kLength, so a change of kMaxSide
    // needs a change there.
    return parseReal(text, value) && *value >= 0 && *value <= kMaxSide;
}

// A height in modules: the barcode would take one below 1 as 1.
bool parseRatio(const QString& text, int* value)
{
    return parseInt(text, value) && *value >= 1;
}

// Case does not matter, so "ON" is true. A word in neither list, such as "maybe", leaves the value
// false and fails, which is how it differs from a real "no".
bool parseBool(const QString& text, bool* value)
{
    static const QStringList yes = {"true", "yes", "on", "1"};
    static const QStringList no = {"false", "no", "off", "0"};
    const QString word = text.toLower();
    *value = yes.contains(word);
    return *value || no.contains(word);
}

// Cannot fail, and accepts empty text; it exists to give text settings the parser signature that
// through() takes.
bool parseText(const QString& text, QString* value)
{
    *value = text;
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

// "Family" or "Family,pixels".
bool parseFont(const QString& text, QFont* value)
{
    // Split at the last comma, so a family list can carry a size: "Arial, Helvetica,12" is the
    // family "Arial, Helvetica" at 12 pixels. The same list without a size fails, because "
    // Helvetica" is then read as the pixels.
    const int comma = text.lastIndexOf(QLatin1Char(','));
    const QString family = (comma < 0 ? text : text.left(comma)).trimmed();
    if (family.isEmpty())
        return false;
    *value = QFont(family);
    if (comma < 0)
        return true;
    int pixels = 0;
    // The font has already been stored when a bad size is refused here, so the value is meaningful
    // only when the function returns true.
    if (!parseInt(text.mid(comma + 1).trimmed(), &pixels) || pixels < 1 || pixels > 1000)
        return false;
    value->setPixelSize(pixels);
    return true;
}

// libzint's numbers of the error-correction levels: 0 automatic, 1 to 4 for L, M, Q and H.
bool parseErrorCorrection(const QString& text, Barcode::ErrorCorrection* value)
{
    int level = 0;
    // The range check has to precede the cast, which would turn any integer into an enumerator
    // without complaint.
    if (!parseInt(text, &level) || level < 0 || level > 4)
        return false;
    *value = Barcode::ErrorCorrection(level);
    return true;
}

// libzint's numbers: 0 automatic, DM_SQUARE, DM_DMRE.
bool parseDataMatrixShape(const QString& text, Barcode::DataMatrixShape* value)
{
    int shape = 0;
    if (!parseInt(text, &shape))
        return false;
    // Compared one by one rather than cast, because the accepted numbers are not consecutive: 0,
    // 100 and 101 pass, while 1 or 99 is refused.
    if (shape == 0)
        *value = Barcode::DataMatrixShape::Automatic;
    else if (shape == DM_SQUARE)
        *value = Barcode::DataMatrixShape::Square;
    else if (shape == DM_DMRE)
        *value = Barcode::DataMatrixShape::RectangularExtended;
    else
        return false;
    return true;
}

// libzint's numbers: 0 automatic, 1 to 3 for CC-A, CC-B and CC-C.
bool parseComposite(const QString& text, Barcode::CompositeComponent* value)
{
    int component = 0;
    if (!parseInt(text, &component) || component < 0 || component > 3)
        return false;
    *value = Barcode::CompositeComponent(component);
    return true;
}

// rMQR has only the levels M and H.
bool parseRmqrErrorCorrection(const QString& text, Barcode::ErrorCorrection* value)
{
    // Parses with the general rule and then takes out two levels, so 0, 2 and 4 remain: "3" parses
    // as Quartile and is refused here.
    return parseErrorCorrection(text, value) && *value != Barcode::ErrorCorrection::Low &&
           *value != Barcode::ErrorCorrection::Quartile;
}

// The barcode would clamp the dots' diameter to this range.
bool parseDotSize(const QString& text, double* value)
{
    return parseReal(text, value) && *value >= 0.01 && *value <= 1;
}

using Apply = std::function<bool(Barcode&, const QString&, double unitsPerModule)>;

// One row of the table. The expected text completes the message "bad value ... expected ..." and
// must describe exactly what apply accepts. An apply that returns false has not called a setter,
// so the barcode is unchanged. Both pointers refer to static strings and are not owned.
struct Setting {
    const char* name;
    const char* expected;
    Apply apply;
};

// Parses the text into the setter's value type and hands it to the setter.
template <typename Value, typename Setter>
Apply through(bool (*parse)(const QString&, Value*), Setter setter)
{
    // Value is deduced from the parser alone and Setter stays a separate type, so a setter may
    // take its argument by value or by const reference. The parser and setter are captured by copy
    // because the lambda outlives this call. The scale is ignored: these values are stored as
    // given.
    return [parse, setter](Barcode& barcode, const QString& text, double) {
        Value value;
        if (!parse(text, &value))
            return false;
        (barcode.*setter)(value);
        return true;
    };
}

// A number the barcode takes as it is but cannot encode outside low to high: 0, the encoder's
// choice, or one in that range. Refused here, the error names the setting rather than the encoder.
Apply zeroOrRange(int low, int high, void (Barcode::*setter)(int))
{
    // With 5 to 200, for example, 0, 5 and 200 pass while 4, 201 and -1 are refused. Where low is
    // 1 the accepted numbers simply run from 0 to high.
    return [low, high, setter](Barcode& barcode, const QString& text, double) {
        int value = 0;
        if (!parseInt(text, &value) || (value != 0 && (value < low || value > high)))
            return false;
        (barcode.*setter)(value);
        return true;
    };
}

// The bar height is given in drawing units, as every other length; the barcode keeps it in
// modules.
Apply barHeightInUnits()
{
    return [](Barcode& barcode, const QString& text, double unitsPerModule) {
        double units = 0;
        // A height must be above zero, unlike the other lengths, and the scale must be too because
        // it is the divisor below. Written as !(x > 0), the test also refuses a scale that is not
        // a number.
        if (!parseLength(text, &units) || !(units > 0) || !(unitsPerModule > 0))
            return false;
        // 50 units at 2 units a module are stored as 25 modules. The scale passed in must
        // therefore be the one the barcode is painted at, or the bars come out at another height.
        barcode.setBarHeight(units / unitsPerModule);
        return true;
    };
}

// The barcode sets the three parts of a structured append at once; each keeps the other two.
Apply structuredAppendIndex()
{
    // The count and the ID are read back from the barcode when the setting is applied, not when
    // the table is built, so values set by earlier assignments are carried along. Only text that
    // is not an integer is refused here.
    return [](Barcode& barcode, const QString& text, double) {
        int index = 0;
        if (!parseInt(text, &index))
            return false;
        barcode.setStructuredAppend(index, barcode.structuredAppendCount(),
                                    barcode.structuredAppendId());
        return true;
    };
}

Apply structuredAppendCount()
{
    return [](Barcode& barcode, const QString& text, double) {
        int count = 0;
        if (!parseInt(text, &count))
            return false;
        barcode.setStructuredAppend(barcode.structuredAppendIndex(), count,
                                    barcode.structuredAppendId());
        return true;
    };
}

// Takes the text as it is, empty included, so this setting has no bad value.
Apply structuredAppendId()
{
    return [](Barcode& barcode, const QString& text, double) {
        barcode.setStructuredAppend(barcode.structuredAppendIndex(),
                                    barcode.structuredAppendCount(), text);
        return true;
    };
}

// These texts are what a user reads after a bad value. Nothing ties them to the checks, so a range
// changed in a parser or in a zeroOrRange row has to be changed here by hand as well.
const char kInteger[] = "an integer";
const char kLength[] = "a number from 0 to 20000";
const char kRatio[] = "a whole number of modules, at least 1";
const char kBool[] = "true or false";
const char kText[] = "text";
const char kColor[] = "a colour such as red or #336699";
const char kFont[] = "a font family, optionally followed by ,PIXELS";
const char kLevel[] = "0 (automatic) or 1 to 4 (L, M, Q, H)";
// The numbers are the values of DM_SQUARE and DM_DMRE, which parseDataMatrixShape compares with.
const char kShape[] = "0 (automatic), 100 (square) or 101 (with the extended rectangles)";
const char kComponent[] = "0 (automatic) or 1 to 3 (CC-A, CC-B, CC-C)";
const char kMaxiCodeMode[] = "0 (automatic) or 2 to 6";
const char kDotCodeColumns[] = "0 (automatic) or 5 to 200";
const char kUltracodeLevel[] = "0 (automatic) or 1 to 6 (EC0 to EC5)";
const char kHanXinVersion[] = "0 (automatic) or 1 to 84";
const char kHanXinLevel[] = "0 (automatic) or 1 to 4 (L1 to L4)";
const char kGridMatrixVersion[] = "0 (automatic) or 1 to 13";
const char kGridMatrixLevel[] = "0 (automatic) or 1 to 5 (10% to 50%)";
// The letters are only explanation: version S is asked for as 9, not as "S".
const char kCodeOneVersion[] = "0 (automatic), 1 to 8 (A to H), 9 (S) or 10 (T)";
const char kRmqrVersion[] = "0 (automatic) or 1 to 38 (R7x43 to R17x139)";
const char kRmqrLevel[] = "0 (automatic), 2 (M) or 4 (H)";
const char kCodablockColumns[] = "0 (automatic) or 9 to 67";
const char kCodablockRows[] = "0 (automatic) or 1 to 44";
const char kChannels[] = "0 (automatic) or 3 to 8";
const char kCode11CheckDigits[] = "0, 1 or 2";
const char kDotSize[] = "a diameter in modules from 0.01 to 1";

// Every setting by the name the tool has always taken; the colours' brush names are kept as
// other names of the colours.
const QVector<Setting>& settings()
{
    using B = Barcode;
    // Built once, on the first call, and constant from then on, so the pointers findSetting
    // returns stay valid. Row order is the order settingNames lists. Rows with kInteger check only
    // that the text is an integer and leave its range to the barcode.
    static const QVector<Setting> table = {
        {"barHeight", kLength, barHeightInUnits()},
        {"textFont", kFont, through(parseFont, &B::setTextFont)},
        {"primaryMessage", kText, through(parseText, &B::setPrimaryMessage)},
        {"data", kText, through(parseText, &B::setText)},
        {"foregroundColor", kColor, through(parseColor, &B::setForegroundColor)},
        {"backgroundColor", kColor, through(parseColor, &B::setBackgroundColor)},
        {"foregroundBrush", kColor, through(parseColor, &B::setForegroundColor)},
        {"backgroundBrush", kColor, through(parseColor, &B::setBackgroundColor)},
        {"showText", kBool, through(parseBool, &B::setShowText)},
        {"textGap", kLength, through(parseLength, &B::setTextGap)},
        {"guardExtension", kLength, through(parseLength, &B::setGuardExtension)},
        {"showQuietZoneMarks", kBool, through(parseBool, &B::setShowQuietZoneMarks)},
        {"rowHeightRatio", kRatio, through(parseRatio, &B::setRowHeightRatio)},
        {"pdf417Columns", kInteger, through(parseInt, &B::setPdf417Columns)},
        {"pdf417SecurityLevel", kInteger, through(parseInt, &B::setPdf417SecurityLevel)},
        {"microQrVersion", kInteger, through(parseInt, &B::setMicroQrVersion)},
        {"microQrEccLevel", kLevel, through(parseErrorCorrection, &B::setMicroQrErrorCorrection)},
        {"qrVersion", kInteger, through(parseInt, &B::setQrVersion)},
        {"qrEccLevel", kLevel, through(parseErrorCorrection, &B::setQrErrorCorrection)},
        {"aztecEccLevel", kInteger, through(parseInt, &B::setAztecErrorCorrection)},
        {"aztecSize", kInteger, through(parseInt, &B::setAztecSize)},
        {"dataMatrixSize", kInteger, through(parseInt, &B::setDataMatrixSize)},
        {"dataMatrixShape", kShape, through(parseDataMatrixShape, &B::setDataMatrixShape)},
        {"compositeType", kComponent, through(parseComposite, &B::setCompositeComponent)},
        {"compositeRowRatio", kRatio, through(parseRatio, &B::setCompositeRowRatio)},
        {"separatorRatio", kRatio, through(parseRatio, &B::setSeparatorRatio)},
        {"databarColumns", kInteger, through(parseInt, &B::setDataBarColumns)},
        {"code39CheckDigit", kBool, through(parseBool, &B::setCode39CheckDigit)},
        {"msiCheckDigit", kInteger, through(parseInt, &B::setMsiCheckDigit)},
        {"eci", kInteger, through(parseInt, &B::setEci)},
        {"structuredAppendIndex", kInteger, structuredAppendIndex()},
        {"structuredAppendCount", kInteger, structuredAppendCount()},
        {"structuredAppendId", kText, structuredAppendId()},
        {"readerInit", kBool, through(parseBool, &B::setReaderInitialisation)},
        {"gs1GsSeparator", kBool, through(parseBool, &B::setGs1GsSeparator)},
        {"maxiCodeMode", kMaxiCodeMode, zeroOrRange(2, 6, &B::setMaxiCodeMode)},
        {"dotCodeColumns", kDotCodeColumns, zeroOrRange(5, 200, &B::setDotCodeColumns)},
        {"ultracodeEccLevel", kUltracodeLevel, zeroOrRange(1, 6, &B::setUltracodeErrorCorrection)},
        {"hanXinVersion", kHanXinVersion, zeroOrRange(1, 84, &B::setHanXinVersion)},
        {"hanXinEccLevel", kHanXinLevel, zeroOrRange(1, 4, &B::setHanXinErrorCorrection)},
        {"gridMatrixVersion", kGridMatrixVersion, zeroOrRange(1, 13, &B::setGridMatrixVersion)},
        {"gridMatrixEccLevel", kGridMatrixLevel,
         zeroOrRange(1, 5, &B::setGridMatrixErrorCorrection)},
        {"codeOneVersion", kCodeOneVersion, zeroOrRange(1, 10, &B::setCodeOneVersion)},
        {"rmqrVersion", kRmqrVersion, zeroOrRange(1, 38, &B::setRmqrVersion)},
        {"rmqrEccLevel", kRmqrLevel, through(parseRmqrErrorCorrection, &B::setRmqrErrorCorrection)},
        {"codablockColumns", kCodablockColumns, zeroOrRange(9, 67, &B::setCodablockColumns)},
        {"codablockRows", kCodablockRows, zeroOrRange(1, 44, &B::setCodablockRows)},
        {"channelCodeChannels", kChannels, zeroOrRange(3, 8, &B::setChannelCodeChannels)},
        {"code11CheckDigits", kCode11CheckDigits, zeroOrRange(1, 2, &B::setCode11CheckDigits)},
        {"codabarCheckDigit", kBool, through(parseBool, &B::setCodabarCheckDigit)},
        {"boundaryBars", kBool, through(parseBool, &B::setBoundaryBars)},
        {"dotted", kBool, through(parseBool, &B::setDotted)},
        {"dotSize", kDotSize, through(parseDotSize, &B::setDotSize)},
    };
    return table;
}

// The match is exact, case included: "showtext" does not find showText. The result points into the
// static table and must not be deleted; it is null for an unknown name.
const Setting* findSetting(const QString& name)
{
    for (const Setting& setting : settings()) {
        if (name == QLatin1String(setting.name))
            return &setting;
    }
    return nullptr;
}

} // namespace

// Everything before the first '=', without surrounding blanks: " qrVersion = 5" gives "qrVersion".
// Without a '=' the whole text comes back, and the name is not looked up, so a result need not be
// a known setting.
QString settingName(const QString& assignment)
{
    return assignment.section(QLatin1Char('='), 0, 0).trimmed();
}

// Includes the brush names, so a colour setting appears under both of its names.
QStringList settingNames()
{
    QStringList names;
    for (const Setting& setting : settings())
        names << QLatin1String(setting.name);
    return names;
}

// Splits the assignment, finds its row and lets the row parse and set the value. True means that
// the value reached its setter, not that the barcode can be encoded with it. On false the barcode
// is as it was and the error is filled in; on true the error is not touched.
bool applySetting(VarnelBarcode& barcode, const QString& assignment, double unitsPerModule,
                  QString* error)
{
    // Only the first '=' separates, here and in settingName, so a value may contain more:
    // "data=a=b" sets the text "a=b".
    const int equals = assignment.indexOf(QLatin1Char('='));
    if (equals < 0) {
        *error = QStringLiteral("bad --set '%1': expected name=value").arg(assignment);
        return false;
    }
    const QString name = settingName(assignment);
    // Blanks around the value are dropped, for text settings too, so data cannot begin or end with
    // a space. "data=" gives an empty value, which parseText accepts and the number parsers
    // refuse.
    const QString value = assignment.mid(equals + 1).trimmed();
    const Setting* setting = findSetting(name);
    if (!setting) {
        *error = QStringLiteral("unknown setting '%1'; the settings are %2")
                     .arg(name, settingNames().join(QStringLiteral(", ")));
        return false;
    }
    if (!setting->apply(barcode, value, unitsPerModule)) {
        *error = QStringLiteral("bad value '%1' for %2: expected %3")
                     .arg(value, name, QLatin1String(setting->expected));
        return false;
    }
    return true;
}
