// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_ZINTWRAPPER_H
#define VARNEL_ZINTWRAPPER_H

#include "eanrules.h"
#include "fillstyle.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
struct zint_symbol;
struct FamilyRow;
enum class Family;
namespace eanupc
{
struct Layout;
struct Source;
} // namespace eanupc

// Frees a libzint symbol: what owns one is a ZintSymbolPtr.
struct ZintSymbolDeleter {
    void operator()(zint_symbol* symbol) const;
};
using ZintSymbolPtr = std::unique_ptr<zint_symbol, ZintSymbolDeleter>;

namespace defaults
{
// Arial at the platform's default size and weight: the face of the text line and the messages.
QFont arialFont();
// The human-readable line's font: Arial, 15 pixels.
QFont textFont();
} // namespace defaults

// Every setting a caller can change, copied out and in as a whole; a value-initialised record
// holds every default.
struct ZintSettings {
    qint32 spareValue = 0;
    qint32 symbology = 20;
    qint32 inputMode = 1;
    double moduleWidth = 0;
    double barHeight = 0;
    QFont textFont = defaults::textFont();
    QByteArray primaryMessage;
    QByteArray data;
    QColor foregroundColor = QColor(0, 0, 0, 255);
    QColor backgroundColor = QColor(255, 255, 255, 255);
    bool showText = true;
    double textGap = 0;
    qint32 eanVariant = Ean13;
    double guardExtension = 10.0;
    bool showQuietZoneMarks = false;
    qint32 rowHeightRatio = 3;
    qint32 pdf417Columns = 0;
    qint32 pdf417SecurityLevel = 0;
    qint32 microQrVersion = 0;
    qint32 microQrEccLevel = 0;
    qint32 qrVersion = 0;
    qint32 qrEccLevel = 1;
    qint32 aztecEccLevel = 0;
    qint32 aztecSize = 0;
    qint32 dataMatrixSize = 0;
    qint32 dataMatrixShape = 0;
    bool spareFlag = false;
    qint32 compositeType = 0;
    qint32 compositeRowRatio = 3;
    qint32 separatorRatio = 1;
    qint32 databarColumns = 0;
    qint32 code39CheckDigit = 0;
    qint32 msiCheckDigit = 0;
    // The options of the symbologies beyond the first 47, each as libzint takes it; 0 is
    // libzint's own default for every one of them.
    qint32 maxiCodeMode = 0;
    qint32 dotCodeColumns = 0;
    qint32 ultracodeEccLevel = 0;
    qint32 hanXinVersion = 0;
    qint32 hanXinEccLevel = 0;
    qint32 gridMatrixVersion = 0;
    qint32 gridMatrixEccLevel = 0;
    qint32 codeOneVersion = 0;
    qint32 rmqrVersion = 0;
    qint32 rmqrEccLevel = 0;
    qint32 codablockColumns = 0;
    qint32 codablockRows = 0;
    qint32 channelCodeChannels = 0;
    // 0 two check digits, 1 one, 2 none.
    qint32 code11CheckDigit = 0;
    qint32 codabarCheckDigit = 0;
    // Whether Code 16K, Code 49 and Codablock-F have their boundary bars and ITF-14 its bearer
    // bars.
    bool boundaryBars = true;
    // Whether the matrix family paints its dark modules as round dots, and their diameter in
    // modules.
    bool dotted = false;
    double dotSize = 0.8;
    // Data modes beside the flags of inputMode (escape sequences, GS1 in parentheses, unchecked
    // GS1 data, fast encoding): the extended channel, structured append (index and count from 1;
    // count 0 for none), reader initialisation and Data Matrix's GS for GS1's FNC1.
    qint32 eci = 0;
    qint32 structuredAppendIndex = 0;
    qint32 structuredAppendCount = 0;
    QByteArray structuredAppendId;
    bool readerInit = false;
    bool gs1GsSeparator = false;
};

// What a fitting rule yields for an area.
struct FitPair {
    double moduleWidth = 0;
    double barHeight = 0;
};

// Heights in drawing units of a symbol's first rows, which the postal family paints in place of
// libzint's heights at the module width, as a painting in millimetres gives the bars of its
// standard; rows 0 for none.
struct FixedRowHeights {
    static constexpr int kCapacity = 3;
    int rows = 0;
    double heights[kCapacity] = {};
};

// A font kept beside what was measured with it; none until the first measure, since a wrapper
// that measures nothing should not make a font.
class KeptFont
{
public:
    KeptFont() = default;
    KeptFont(const QFont& font) : font(font) {}
    bool operator==(const QFont& other) const { return font && *font == other; }
    bool operator!=(const QFont& other) const { return !(*this == other); }

private:
    std::optional<QFont> font;
};

class ZintWrapperTestAccess;
struct SymbologyRow;
struct SizeInputs;

// Has libzint encode one barcode and paints it with QPainter, family by family.
class ZintWrapper : public QObject
{
    Q_OBJECT

public:
    explicit ZintWrapper(QObject* parent = nullptr);
    // Made with these settings, as applySettings gives them, without the defaults first.
    explicit ZintWrapper(ZintSettings settings, QObject* parent = nullptr);
    // Made with these settings and brushes, as setForegroundBrush and setBackgroundBrush give
    // them, without brushes of the settings' colours first.
    ZintWrapper(ZintSettings settings, QBrush foreground, QBrush background,
                QObject* parent = nullptr);
    ~ZintWrapper() override;

    // Encoding and the encoded symbol.
    bool encode();
    int rowCount();
    int columnCount();
    bool isModuleSet(int row, int column) const;
    // Calls dark(column) for every dark module of row, left to right; nothing outside the matrix.
    // Defined in wrapperinternal.h.
    template <typename Dark> void forEachDarkModule(int row, Dark&& dark) const;
    // Calls run(first, end) for every run of touching dark modules of row, left to right, from
    // column first up to, not including, column end. Defined in wrapperinternal.h.
    template <typename Run> void forEachDarkRun(int row, Run&& run) const;
    // Whether the fills of the painting in progress are joined into runs.
    bool joinsRuns() const { return fillStyle.joinRuns; }
    bool hasError() const;
    // libzint's message for the last failed encode, as render paints it.
    QString errorText() const;
    bool isTextEmpty() const;
    // Why render would not paint the symbol for the current settings: libzint's message, the
    // message a painter paints in its place, or varnel's own text when nothing but the background
    // would be painted. Empty when render paints the symbol. Encodes as encode does.
    QString paintFailure();

    // The drawing frame.
    void fitToArea(double width, double height);
    void render(QPainter* painter, QRectF area);
    void drawMessage(QPainter* painter, const QString& text);

    // Settings.
    int symbology() const;
    void setSymbology(int symbology);
    int inputMode() const;
    void setInputMode(int inputMode);
    double moduleWidth() const;
    void setModuleWidth(const double& moduleWidth);
    double barHeight() const;
    void setBarHeight(const double& barHeight);
    QFont textFont() const;
    void setTextFont(const QFont& font);
    QFont font() const;
    void setFont(const QFont& font);
    QByteArray primaryMessage() const;
    void setPrimaryMessage(const QByteArray& primaryMessage);
    QByteArray data() const;
    void setData(const QByteArray& data);
    QColor foregroundColor() const;
    void setForegroundColor(const QColor& color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    bool showText() const;
    void setShowText(bool showText);
    double textGap() const;
    void setTextGap(const double& textGap);
    int eanVariant() const;
    void setEanVariant(const int& eanVariant);
    double guardExtension() const;
    void setGuardExtension(double guardExtension);
    bool showQuietZoneMarks() const;
    void setShowQuietZoneMarks(bool show);
    int rowHeightRatio() const;
    void setRowHeightRatio(int ratio);
    int pdf417Columns() const;
    void setPdf417Columns(int columns);
    int pdf417SecurityLevel() const;
    void setPdf417SecurityLevel(int level);
    int microQrVersion() const;
    void setMicroQrVersion(int version);
    int microQrEccLevel() const;
    void setMicroQrEccLevel(int level);
    int qrVersion() const;
    void setQrVersion(int version);
    int qrEccLevel() const;
    void setQrEccLevel(int level);
    int aztecEccLevel() const;
    void setAztecEccLevel(int level);
    int aztecSize() const;
    void setAztecSize(int size);
    int dataMatrixSize() const;
    void setDataMatrixSize(int size);
    int dataMatrixShape() const;
    void setDataMatrixShape(int shape);
    bool spareFlag() const;
    void setSpareFlag(bool flag);
    int compositeType() const;
    void setCompositeType(int type);
    int compositeRowRatio() const;
    void setCompositeRowRatio(int ratio);
    int separatorRatio() const;
    void setSeparatorRatio(int ratio);
    int databarColumns() const;
    void setDatabarColumns(int columns);
    int code39CheckDigit() const;
    void setCode39CheckDigit(int mode);
    int msiCheckDigit() const;
    void setMsiCheckDigit(int mode);
    int eci() const;
    void setEci(int eci);
    int structuredAppendIndex() const;
    void setStructuredAppendIndex(int index);
    int structuredAppendCount() const;
    void setStructuredAppendCount(int count);
    QByteArray structuredAppendId() const;
    void setStructuredAppendId(const QByteArray& id);
    bool readerInit() const;
    void setReaderInit(bool readerInit);
    bool gs1GsSeparator() const;
    void setGs1GsSeparator(bool separator);

    void setNeedsEncode(bool needsEncode);
    void setForegroundBrush(const QBrush& brush);
    void setBackgroundBrush(const QBrush& brush);
    // How render fills the modules; the default paints each dark module as its own rectangle.
    void setFillStyle(FillStyle style);
    // The postal family's row heights; none by default.
    void setFixedRowHeights(const FixedRowHeights& heights);
    ZintSettings currentSettings() const;
    void applySettings(ZintSettings settings);
    bool hasHumanReadableText() const;

    // Sizes and the check digit.
    QSizeF naturalSize();
    // While one lives, the wrapper's natural sizes take what the module width does not change (the
    // family, the counts, the text's measures and the EAN and UPC layout and zones) as the first
    // size asked found them: a fit asks for many sizes of one symbol and its settings. Nothing but
    // the module width, the bar height and the fixed row heights may change while it lives.
    class SizingScope
    {
    public:
        explicit SizingScope(ZintWrapper& wrapper);
        ~SizingScope();
        SizingScope(const SizingScope&) = delete;
        SizingScope& operator=(const SizingScope&) = delete;

    private:
        ZintWrapper& wrapper;
        // Within another, which keeps what it took.
        bool nested;
    };
    // The margins beside the bars of EAN and UPC symbols and their composites.
    void setEanUpcMargins(eanupc::MarginRule rule);
    // The EAN or UPC layout of the symbol last encoded; null for every other symbol.
    const eanupc::Layout* guardedLayout() const;
    // The margins its layout takes at the current settings; the rule's without a layout.
    eanupc::Margins eanUpcMargins() const;
    // The advance of text in font, kept as the text line's width is.
    double advanceOf(const QFont& font, const QString& text) const;
    QSizeF messageSize() const;
    QString dataCheckDigit() const;

    // Matrix symbols.
    double fitMatrix(double width, double height);
    void paintMatrix(QPainter* painter);
    void paintMatrixBlocks(QPainter* painter);

    // Linear symbols and their human-readable line.
    FitPair fitLinear(double width, double height);
    void centreBarsUnderText();
    void paintBars(QPainter* painter);
    void paintTextLine(QPainter* painter, double x, double y);
    void paintBarsWithText(QPainter* painter);
    void paintLinear(QPainter* painter);

    // EAN symbols.
    FitPair fitEan(double width, double height);
    void paintEan(QPainter* painter);
    void paintEan2(QPainter* painter);
    void paintEan5(QPainter* painter);
    void paintEan8(QPainter* painter);
    void paintEan13(QPainter* painter);
    FitPair fitIsbn(double width, double height);
    void paintIsbn(QPainter* painter);

    // UPC symbols.
    FitPair fitUpc(double width, double height);
    void paintUpcA(QPainter* painter);
    void paintUpcE(QPainter* painter);

    // Stacked symbols.
    double fitPdf417(double width, double height);
    FitPair fitDataBarStacked(double width, double height);
    FitPair fitDataBarMultiRow(double width, double height);
    void paintPdf417(QPainter* painter);
    void paintDataBarStacked(QPainter* painter);
    void paintDataBarMultiRow(QPainter* painter);

    // Postal bars of several heights.
    void paintPostal(QPainter* painter);
    // The height of a row of the postal family, drawing units.
    double postalRowHeight(int row) const;

    // Composites on linear and DataBar bases.
    FitPair fitLinearComposite(double width, double height);
    FitPair fitStackedComposite(double width, double height);
    void paintLinearComposite(QPainter* painter);
    void paintStackedComposite(QPainter* painter);

    // Stacked symbols between boundary bars, and ITF-14 in its bearer bars.
    FitPair fitBoundRows(double width, double height);
    void paintBoundRows(QPainter* painter);
    FitPair fitBearerBox(double width, double height);
    void paintBearerBox(QPainter* painter);

    // MaxiCode's hexagons and bullseye.
    FitPair fitHexagons(double width, double height);
    void paintHexagons(QPainter* painter);

    // DotCode's dots and Ultracode's coloured modules, on a matrix symbol's grid.
    void paintDots(QPainter* painter);
    void paintDotsOfDiameter(QPainter* painter, double modules);
    void paintColourModules(QPainter* painter);

    // Composites on EAN and UPC bases.
    FitPair fitEanUpcComposite(double width, double height);
    void paintEanComposite(QPainter* painter);
    void paintUpcComposite(QPainter* painter);

private:
    friend class ZintWrapperTestAccess;
    friend struct SizeInputs;

    void configureSymbol();
    void configureDataModes();
    bool primaryFits() const;
    // Whether libzint reads the data as GS1 element strings.
    bool readsGs1() const;
    // Why the settings are refused before libzint sees them: GS1 data that fails its checks, or
    // an option the symbology does not have. Empty when nothing is refused.
    QString refusal() const;
    void failWith(const QString& message, qint32 result);
    int encodedSymbology() const;
    // The family table: the row of a family, and the row of the symbol last encoded.
    static const FamilyRow& familyRow(Family family);
    const FamilyRow& encodedFamily() const;
    mutable const FamilyRow* familyOfEncoded = nullptr;
    mutable int familySymbology = 0;
    // The symbology table's row of the symbology set, looked up once for each symbology: every
    // encode asks for it.
    const SymbologyRow* symbologyRow() const;
    mutable const SymbologyRow* rowOfSymbology = nullptr;
    mutable int rowSymbology = 0;
    // A bound, in drawing units from the area's corner, on where the painters draw the symbol
    // last encoded: within it the guard need not check each rectangle.
    double paintExtent() const;
    // The fitting rules of the families whose bar height follows from the module width.
    FitPair fitPdf417Rows(double width, double height);
    FitPair fitSquareModules(double width, double height);

    // Shared text measures of the human-readable line.
    QString humanReadableText() const;
    // The human-readable text as last decoded, with the bytes it was decoded from.
    struct DecodedText {
        QByteArray bytes;
        QString text;
    };
    mutable DecodedText decoded;
    QString latin1Text() const;
    double textWidth() const;
    double textHeight() const;
    // The measures themselves, without what a SizingScope keeps of them.
    double measuredWidth() const;
    double measuredHeightOfFont() const;
    // textHeight where the text is shown, else 0 without measuring.
    double shownTextHeight() const;
    // textWidth when the current text was measured already, else NaN.
    double measuredTextWidth() const;

    // Paints the first rows of the matrix top to bottom, row r rowHeight(r) high and its modules
    // shifted right by left; answers the bottom edge of the last row. Shared by the linear and
    // the stacked families.
    double paintRows(QPainter* painter, double left, int rows,
                     const std::function<double(int)>& rowHeight);
    bool joinsOnGrid(const QPainter* painter, double left, int rows, const double* lines,
                     const double* heights) const;

    // What the EAN and UPC painters read of the encoded symbol (eanupcgeometry.h).
    eanupc::Source eanUpcSource() const;

    // libzint's ZINT_WARN_INVALID_OPTION, a failure: what hasError answers before any encode.
    static constexpr qint32 kNotEncoded = 2;

    ZintSettings settings;
    // Built from the colours at the reset only; later colour changes do not reach them.
    QBrush foregroundBrush;
    QBrush backgroundBrush;
    qint32 lastError = kNotEncoded;
    // The font of the messages painted in a symbol's place, made when one is measured or painted.
    QFont& messageFont() const;
    mutable std::optional<QFont> keptMessageFont;
    bool needsEncode = true;
    double barsOffset = 0;
    FillStyle fillStyle;
    FixedRowHeights fixedRows;
    eanupc::MarginRule marginRule;
    ZintSymbolPtr symbol;

    // The last width textWidth measured, with its text and font: fitting and painting measure the
    // same line up to three times, and shaping it is the dearest part of a linear symbol.
    struct MeasuredText {
        QString text;
        KeptFont font;
        double width = -1;
        // The encode whose text it is.
        quint64 encode = 0;
    };
    mutable MeasuredText measured;
    // The last height textHeight measured, with its font: a fit and a painting ask for it several
    // times, and each QFontMetricsF looks its font up again.
    struct MeasuredHeight {
        KeptFont font;
        double height = -1;
    };
    mutable MeasuredHeight measuredHeight;
    // Encodes made so far: what was worked out from one symbol is known for it by its count.
    quint64 encodeCount = 0;
    // What eanUpcMargins takes from the symbol and its texts, none of it in the module width,
    // which a fit changes at every step: the widest zone text on each side (-infinity for none)
    // and the light columns before and after the layout's bars. Kept for one encode, layout and
    // text settings.
    struct ZoneExtents {
        quint64 encode = 0;
        const eanupc::Layout* layout = nullptr;
        KeptFont font;
        bool showText = false;
        bool marks = false;
        double textLeft = 0;
        double textRight = 0;
        int before = 0;
        int beyond = 0;
    };
    const ZoneExtents& zoneExtents(const eanupc::Layout& layout) const;
    mutable ZoneExtents keptZones;
    // The EAN layout of the last digits asked for, which every step of a fit asks for twice.
    struct KeptEanLayout {
        int variant = -1;
        QByteArray digits;
        const eanupc::Layout* layout = nullptr;
    };
    const eanupc::Layout* eanLayoutOf(const QByteArray& digits) const;
    mutable KeptEanLayout keptEanLayout;
    // What a SizingScope keeps, taken at the first natural size of a symbol asked while it lives.
    struct KeptSizeParts {
        bool active = false;
        bool taken = false;
        const FamilyRow* family = nullptr;
        int rows = 0;
        int columns = 0;
        bool measuresText = false;
        const eanupc::Layout* layout = nullptr;
        const ZoneExtents* zones = nullptr;
        // NaN until measured.
        double textWidth = 0;
        double textHeight = 0;
        // Whether the EAN data have their variant's length; -1 until asked.
        int eanLengthFits = -1;
    };
    // Whether the EAN data have their variant's length, as eanLengthFits answers.
    bool eanDataFits() const;
    mutable KeptSizeParts sizeParts;
};

#endif
