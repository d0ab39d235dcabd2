// SPDX-License-Identifier: BSD-3-Clause
#include "zintwrapper.h"
#include "gs1.h"
#include "textresolution.h"
#include "wrapperinternal.h"

#include <QFontMetricsF>
#include <cmath>
#include <cstring>
#include <limits>

// The module test reads eight modules per byte from 144-byte rows; a future libzint that lays out
// its matrix otherwise must not compile here rather than paint garbage.
static_assert(sizeof(zint_symbol::encoded_data[0]) == 144, "unexpected libzint row layout");
static_assert(sizeof(zint_symbol::primary) == 128, "unexpected libzint primary field");

namespace
{
constexpr int kMaxPrimary = sizeof(zint_symbol::primary) - 1;
// libzint takes an ID of up to 32 bytes, NUL-terminated when shorter.
constexpr int kMaxStructuredAppendId = sizeof(zint_symbol::structapp.id);
constexpr int kMaxErrorText = sizeof(zint_symbol::errtxt) - 1;

const char kPrimaryTooLong[] = "error: Primary Message Too Long (over 127 bytes)";
const char kDataTooLong[] = "error: Data Too Long (2^31 bytes or more)";
const char kNoMemory[] = "error: Insufficient Memory for Symbol";
const char kLinearTooShort[] = "error: Linear Component Too Short for CC-C";

// Whether libzint's int length holds a data size; Qt 6's arrays may be larger.
bool fitsEncoderLength(qint64 size)
{
    return size <= std::numeric_limits<int>::max();
}

// libzint 2.11 divides by zero on a CC-C composite whose GS1-128 linear component is a single
// symbol character wide, as unchecked GS1 data like the primary "[01]" make it: 57 modules. It
// also picks CC-C by itself when the data outgrow CC-A or CC-B, so every such composite is refused.
constexpr int kSingleCharacterGs1_128 = 57;

bool crashesLibzint(const zint_symbol* configured)
{
    if (configured->symbology != BARCODE_EAN128_CC)
        return false;
    const ZintSymbolPtr linear(ZBarcode_Create());
    if (!linear)
        return false;
    linear->symbology = BARCODE_EAN128;
    linear->input_mode = configured->input_mode;
    const auto* primary = reinterpret_cast<const unsigned char*>(configured->primary);
    const int result =
        ZBarcode_Encode(linear.get(), primary, int(std::strlen(configured->primary)));
    return result < ZINT_ERROR && linear->width <= kSingleCharacterGs1_128;
}

// The measures last taken on this thread, for every wrapper: Qt looks a font's engine up anew
// for each QFontMetricsF, which cost a good part of a small symbol's painting when each painting
// has a wrapper of its own.
class KeptMeasures
{
public:
    template <typename Measure> double take(const QFont& font, const QString& text, Measure measure)
    {
        for (const Entry& e : entries) {
            if (e.filled && e.text == text && e.font == font)
                return e.value;
        }
        Entry& e = entries[next];
        next = (next + 1) % kCount;
        e = {font, text, measure(textMetrics(font)), true};
        return e.value;
    }

private:
    static constexpr int kCount = 8;
    struct Entry {
        QFont font;
        QString text;
        double value = 0;
        bool filled = false;
    };
    Entry entries[kCount];
    int next = 0;
};

thread_local KeptMeasures keptWidths;
thread_local KeptMeasures keptHeights;

// A measure that the sizing under way keeps once taken (slot is NaN until then), or measured
// afresh when no sizing is under way.
template <typename Measure> double keptWhileSizing(bool sizing, double& slot, Measure measure)
{
    if (sizing && !std::isnan(slot))
        return slot;
    const double value = measure();
    if (sizing)
        slot = value;
    return value;
}

} // namespace

void ZintSymbolDeleter::operator()(zint_symbol* symbol) const
{
    ZBarcode_Delete(symbol);
}

QFont defaults::arialFont()
{
    return QFont(QStringLiteral("Arial"), -1, -1, false);
}

QFont defaults::textFont()
{
    // Every barcode's settings hold one: made once a thread and shared, as copies of a QFont are,
    // rather than looked up again for each barcode.
    thread_local const QFont font = [] {
        QFont f = arialFont();
        f.setPixelSize(15);
        return f;
    }();
    return font;
}

ZintWrapper::ZintWrapper(QObject* parent) : ZintWrapper(ZintSettings{}, parent) {}

// The settings taken whole, every default among them: only the brushes follow them.
ZintWrapper::ZintWrapper(ZintSettings initial, QObject* parent)
    : QObject(parent), settings(std::move(initial)),
      foregroundBrush(settings.foregroundColor, Qt::SolidPattern),
      backgroundBrush(settings.backgroundColor, Qt::SolidPattern)
{
}

ZintWrapper::ZintWrapper(ZintSettings initial, QBrush foreground, QBrush background,
                         QObject* parent)
    : QObject(parent), settings(std::move(initial)), foregroundBrush(std::move(foreground)),
      backgroundBrush(std::move(background))
{
}

ZintWrapper::~ZintWrapper() = default;

QFont& ZintWrapper::messageFont() const
{
    if (!keptMessageFont)
        keptMessageFont = defaults::arialFont();
    return *keptMessageFont;
}

bool ZintWrapper::encode()
{
    static_assert(kNotEncoded == ZINT_WARN_INVALID_OPTION, "a failure before any encode");
    if (!needsEncode && symbol)
        return isEncodeSuccess(lastError);
    symbol.reset();
    symbol.reset(ZBarcode_Create());
    ++encodeCount;
    if (!symbol) {
        lastError = ZINT_ERROR_MEMORY;
        return false;
    }
    configureSymbol();
    if (!primaryFits()) {
        // Cutting the primary message would encode other data than the caller gave.
        std::strcpy(symbol->errtxt, kPrimaryTooLong);
        lastError = ZINT_ERROR_TOO_LONG;
        return false;
    }
    if (!fitsEncoderLength(settings.data.size())) {
        // libzint takes the length as an int, which would cut it.
        std::strcpy(symbol->errtxt, kDataTooLong);
        lastError = ZINT_ERROR_TOO_LONG;
        return false;
    }
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        failWith(refused, ZINT_ERROR_INVALID_OPTION);
        return false;
    }
    if (crashesLibzint(symbol.get())) {
        std::strcpy(symbol->errtxt, kLinearTooShort);
        lastError = ZINT_ERROR_INVALID_DATA;
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(settings.data.constData());
    lastError = ZBarcode_Encode(symbol.get(), bytes, int(settings.data.size()));
    return isEncodeSuccess(lastError);
}

bool ZintWrapper::primaryFits() const
{
    return settings.primaryMessage.size() <= kMaxPrimary;
}

bool ZintWrapper::readsGs1() const
{
    return (settings.inputMode & kInputModeMask) == GS1_MODE;
}

QString ZintWrapper::refusal() const
{
    const int symbology = settings.symbology;
    if (settings.structuredAppendCount != 0 && !ZBarcode_Cap(symbology, ZINT_CAP_STRUCTAPP))
        return QStringLiteral("error: This symbology has no structured append");
    if (settings.structuredAppendId.size() > kMaxStructuredAppendId)
        return QStringLiteral("error: Structured append ID longer than %1 bytes")
            .arg(kMaxStructuredAppendId);
    if (settings.readerInit && !ZBarcode_Cap(symbology, ZINT_CAP_READER_INIT))
        return QStringLiteral("error: This symbology has no reader initialisation");
    // Escape sequences reach the GS1 checks only after libzint has replaced them.
    const int unchecked = GS1NOCHECK_MODE | ESCAPE_MODE;
    if (!readsGs1() || (settings.inputMode & unchecked))
        return {};
    const auto notation =
        settings.inputMode & GS1PARENS_MODE ? gs1::Notation::Parentheses : gs1::Notation::Brackets;
    return gs1::check(settings.data, notation);
}

// A message of varnel's own in libzint's error text, cut to its field at a character's end.
void ZintWrapper::failWith(const QString& message, qint32 result)
{
    QByteArray text = message.toUtf8();
    while (text.size() > kMaxErrorText)
        text = QString::fromUtf8(text.left(kMaxErrorText)).chopped(1).toUtf8();
    std::memcpy(symbol->errtxt, text.constData(), size_t(text.size()));
    symbol->errtxt[text.size()] = '\0';
    lastError = result;
}

const SymbologyRow* ZintWrapper::symbologyRow() const
{
    if (!rowOfSymbology || rowSymbology != settings.symbology) {
        rowOfSymbology = rowOfZint(settings.symbology);
        rowSymbology = settings.symbology;
    }
    return rowOfSymbology;
}

void ZintWrapper::configureSymbol()
{
    symbol->input_mode = settings.inputMode;
    symbol->symbology = settings.symbology;
    if (primaryFits()) {
        const QByteArray& primary = settings.primaryMessage;
        std::memcpy(symbol->primary, primary.constData(), size_t(primary.size()));
        symbol->primary[primary.size()] = '\0';
    }
    configureDataModes();
    const SymbologyRow* row = symbologyRow();
    if (!row)
        return;
    // Postal bars and bound rows are as high as their standards have them, which libzint knows.
    if (row->family == Family::Postal || row->family == Family::BoundRows)
        symbol->output_options |= COMPLIANT_HEIGHT;
    const ZintOptions& options = row->options;
    const auto apply = [&](qint32 ZintSettings::*field, int* option) {
        if (field && (settings.*field != 0 || !options.zeroKeepsDefault))
            *option = settings.*field;
    };
    apply(options.option1, &symbol->option_1);
    apply(options.option2, &symbol->option_2);
    apply(options.option3, &symbol->option_3);
}

void ZintWrapper::configureDataModes()
{
    symbol->eci = settings.eci;
    symbol->structapp.index = settings.structuredAppendIndex;
    symbol->structapp.count = settings.structuredAppendCount;
    const QByteArray& id = settings.structuredAppendId;
    std::memcpy(symbol->structapp.id, id.constData(),
                size_t(qMin(id.size(), kMaxStructuredAppendId)));
    if (settings.readerInit)
        symbol->output_options |= READER_INIT;
    if (settings.gs1GsSeparator)
        symbol->output_options |= GS1_GS_SEPARATOR;
    // libzint only warns of GS1 data that breaks the AIs' rules, and a warning would pass.
    if (readsGs1())
        symbol->warn_level = WARN_FAIL_ALL;
}

int ZintWrapper::rowCount()
{
    return encode() ? symbol->rows : 0;
}

int ZintWrapper::columnCount()
{
    return encode() ? symbol->width : 0;
}

bool ZintWrapper::isModuleSet(int row, int column) const
{
    if (!symbol || row < 0 || column < 0 || row >= kMaxRows || column >= kRowBytes * 8)
        return false;
    if (row >= symbol->rows || column >= symbol->width)
        return false;
    return (symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

bool ZintWrapper::hasError() const
{
    return !isEncodeSuccess(lastError);
}

bool ZintWrapper::isTextEmpty() const
{
    return hasError() || !symbol || symbol->text[0] == '\0';
}

int ZintWrapper::encodedSymbology() const
{
    return symbol ? symbol->symbology : -1;
}

QString ZintWrapper::errorText() const
{
    return symbol ? QString::fromUtf8(symbol->errtxt) : QString::fromLatin1(kNoMemory);
}

QString ZintWrapper::humanReadableText() const
{
    if (!symbol)
        return QString();
    // A fit asks for the text at every step: decoded again only when the bytes changed.
    const char* bytes = reinterpret_cast<const char*>(symbol->text);
    if (decoded.bytes.isNull() || std::strcmp(decoded.bytes.constData(), bytes) != 0) {
        decoded.bytes = QByteArray(bytes);
        decoded.text = QString::fromUtf8(decoded.bytes);
    }
    return decoded.text;
}

QString ZintWrapper::latin1Text() const
{
    return symbol ? QString::fromLatin1(reinterpret_cast<const char*>(symbol->text)) : QString();
}

double ZintWrapper::advanceOf(const QFont& font, const QString& text) const
{
    return keptWidths.take(font, text,
                           [&](const QFontMetricsF& m) { return m.horizontalAdvance(text); });
}

void ZintWrapper::setEanUpcMargins(eanupc::MarginRule rule)
{
    marginRule = rule;
}

double ZintWrapper::textWidth() const
{
    return keptWhileSizing(sizeParts.taken, sizeParts.textWidth,
                           [this] { return measuredWidth(); });
}

double ZintWrapper::measuredWidth() const
{
    // A fit asks at every step for the same symbol's text: known by its encode, not compared.
    if (measured.width >= 0 && measured.encode == encodeCount && measured.font == settings.textFont)
        return measured.width;
    const QString text = humanReadableText();
    // Nothing to measure, and measuring would load the font.
    if (text.isEmpty())
        return 0;
    if (measured.width < 0 || measured.text != text || measured.font != settings.textFont) {
        measured.width = keptWidths.take(settings.textFont, text, [&](const QFontMetricsF& m) {
            return m.horizontalAdvance(text);
        });
        measured.text = text;
        measured.font = settings.textFont;
    }
    measured.encode = encodeCount;
    return measured.width;
}

double ZintWrapper::measuredTextWidth() const
{
    const bool current = measured.width >= 0 && measured.font == settings.textFont &&
                         measured.text == humanReadableText();
    return current ? measured.width : std::numeric_limits<double>::quiet_NaN();
}

double ZintWrapper::shownTextHeight() const
{
    return settings.showText ? textHeight() : 0;
}

double ZintWrapper::textHeight() const
{
    return keptWhileSizing(sizeParts.taken, sizeParts.textHeight,
                           [this] { return measuredHeightOfFont(); });
}

double ZintWrapper::measuredHeightOfFont() const
{
    if (measuredHeight.height < 0 || measuredHeight.font != settings.textFont) {
        measuredHeight.height = keptHeights.take(settings.textFont, QString(),
                                                 [](const QFontMetricsF& m) { return m.height(); });
        measuredHeight.font = settings.textFont;
    }
    return measuredHeight.height;
}

double effectiveRowHeight(const zint_symbol& symbol, int row)
{
    if (row < 0 || row >= symbol.rows || row >= kMaxRows)
        return 0;
    if (symbol.row_height[row] > 0)
        return symbol.row_height[row];
    double fixed = 0;
    int shared = 0;
    for (int r = 0; r < symbol.rows && r < kMaxRows; ++r) {
        if (symbol.row_height[r] > 0)
            fixed += symbol.row_height[r];
        else
            ++shared;
    }
    const double rest = symbol.height - fixed;
    return rest > 0 ? rest / shared : 0;
}
