// SPDX-License-Identifier: BSD-3-Clause
#include "varnelbarcode_p.h"

#include "carriermessage_p.h"
#include "guardedpaint.h"
#include "pixelgrid.h"
#include "textresolution.h"
#include "wrapperinternal.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

using Symbology = VarnelBarcode::Symbology;

namespace
{
// Far beyond any device, well within what Qt paints exactly: drawing units for a size asked
// alone, device pixels for a painting, whatever the painter scales.
constexpr double kMaxExtent = 1e6;
// How far below the largest module width that fits a fitted one may lie, relative.
constexpr double kFitPrecision = 1e-12;
// An overshoot so small that only rounding can have left it.
constexpr double kHairOutside = 1e-12;
// Qt 5's raster engine paints nothing past this, so a larger image would hold half a symbol.
constexpr int kMaxImageSide = kRasterReach;
constexpr qint64 kMaxImagePixels = qint64(1) << 26;

// EAN-8 and the add-ons alone have zones of their own.
QuietZone eanZone(QuietZone ean13, int characters)
{
    if (characters == kEan8Length)
        return {7, 7, ean13.top, ean13.bottom};
    if (characters <= kAddOn5Length)
        return {7, 5, ean13.top, ean13.bottom};
    return ean13;
}

// libzint words an option it overrides as a warning that a default stands in for it; the barcode
// refuses such an option instead, and says so as the error it is.
QString asError(const QString& failure)
{
    const QLatin1String warning("Warning ");
    if (!failure.startsWith(warning))
        return failure;
    QString error = QStringLiteral("Error ") + failure.mid(warning.size());
    const int defaultUsed = error.indexOf(QLatin1String(" - using default"));
    return defaultUsed < 0 ? error : error.left(defaultUsed);
}

bool isWithinExtent(const QSizeF& size, double extent)
{
    // Written so that NaN fails too.
    return size.width() <= extent && size.height() <= extent;
}

// The painter's units that kMaxExtent device pixels span, along its more enlarging axis, or on a
// PDF as far as its engine reaches, as a PDF of a high resolution needs; 0 for a painter that
// maps everything onto nothing.
double extentOn(const QPainter* painter)
{
    const QTransform& t = painter->deviceTransform();
    const double scale = std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    const QPaintEngine* engine = painter->paintEngine();
    const bool pdf = engine && engine->type() == QPaintEngine::Pdf;
    const double extent = (pdf ? deviceReach(painter) : kMaxExtent) / scale;
    return std::isfinite(extent) ? extent : 0;
}

bool isImageSizeAllowed(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxImageSide &&
           size.height() <= kMaxImageSide &&
           qint64(size.width()) * size.height() <= kMaxImagePixels;
}

PaintKey paintKey(const QPainter* painter, const QPointF& topLeft, double moduleWidth,
                  double unitsPerMM)
{
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = painter->device();
    return {topLeft,
            moduleWidth,
            painter->deviceTransform(),
            engine ? int(engine->type()) : -1,
            device ? QSize(device->width(), device->height()) : QSize(),
            device ? device->devicePixelRatioF() : 0,
            device ? device->logicalDpiY() : 0,
            unitsPerMM};
}

} // namespace

QString wholeUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString unencodable(const QString& text)
{
    // Only a surrogate can be unpaired: text without one, as most is, needs no closer look.
    const ushort* u = text.utf16();
    const ushort* const end = u + text.size();
    while (u != end && (*u & 0xf800) != 0xd800)
        ++u;
    return u == end || text.isValidUtf16() ? QString() : text;
}

bool isFiniteSize(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height());
}

VarnelBarcodePrivate::VarnelBarcodePrivate()
{
    settings.symbology = BARCODE_CODE128;
}

namespace
{

// Which data of a symbology holds EAN or UPC digits that may come with their check digit.
struct CheckedField {
    Symbology symbology;
    QByteArray ZintSettings::*field;
    CheckedCode code;
};

constexpr CheckedField kCheckedFields[] = {
    {Symbology::Ean, &ZintSettings::data, CheckedCode::Ean},
    {Symbology::UpcA, &ZintSettings::data, CheckedCode::UpcA},
    {Symbology::UpcE, &ZintSettings::data, CheckedCode::UpcE},
    {Symbology::EanComposite, &ZintSettings::primaryMessage, CheckedCode::Ean},
    {Symbology::UpcAComposite, &ZintSettings::primaryMessage, CheckedCode::UpcA},
    {Symbology::UpcEComposite, &ZintSettings::primaryMessage, CheckedCode::UpcE},
};

// The values an option of the symbologies beyond the first 47 takes, as libzint numbers them;
// 0, libzint's own choice, is always among them. What the option is and what it takes, for an
// error text.
struct OptionRange {
    qint32 ZintSettings::*field;
    int first;
    int last;
    const char* what;
    const char* allowed;
    // Whether only every other value of the range is one: rMQR's levels M and H are 2 and 4.
    bool evenOnly = false;
};

constexpr OptionRange kOptionRanges[] = {
    {&ZintSettings::maxiCodeMode, 2, 6, "MaxiCode mode", "2 to 6, or 0 for the encoder's choice"},
    {&ZintSettings::dotCodeColumns, 5, 200, "DotCode columns",
     "5 to 200, or 0 for the encoder's choice"},
    {&ZintSettings::ultracodeEccLevel, 1, 6, "Ultracode error correction",
     "1 to 6, or 0 for the encoder's choice"},
    {&ZintSettings::hanXinVersion, 1, 84, "Han Xin version", "1 to 84, or 0 for the smallest"},
    {&ZintSettings::hanXinEccLevel, 1, 4, "Han Xin error correction",
     "1 to 4, or 0 for the encoder's choice"},
    {&ZintSettings::gridMatrixVersion, 1, 13, "Grid Matrix version",
     "1 to 13, or 0 for the smallest"},
    {&ZintSettings::gridMatrixEccLevel, 1, 5, "Grid Matrix error correction",
     "1 to 5, or 0 for the encoder's choice"},
    {&ZintSettings::codeOneVersion, 1, 10, "Code One version", "1 to 10, or 0 for the smallest"},
    {&ZintSettings::rmqrVersion, 1, 38, "rMQR version", "1 to 38, or 0 for the smallest"},
    {&ZintSettings::rmqrEccLevel, 2, 4, "rMQR error correction", "Automatic, Medium or High", true},
    {&ZintSettings::codablockColumns, 9, 67, "Codablock-F columns",
     "9 to 67, or 0 for the encoder's choice"},
    {&ZintSettings::codablockRows, 1, 44, "Codablock-F rows",
     "1 to 44, or 0 for the encoder's choice"},
    {&ZintSettings::channelCodeChannels, 3, 8, "Channel Code channels",
     "3 to 8, or 0 for the fewest"},
    {&ZintSettings::code11CheckDigit, 1, 2, "Code 11 check digits", "0, 1 or 2"},
};

// Why a value of the option the field holds is refused; empty when it is taken.
QString optionRefusal(const ZintSettings& s, qint32 ZintSettings::*field)
{
    for (const OptionRange& range : kOptionRanges) {
        if (range.field != field)
            continue;
        const int value = s.*field;
        const bool taken = value == 0 || (value >= range.first && value <= range.last &&
                                          (!range.evenOnly || value % 2 == 0));
        if (taken)
            return {};
        return QStringLiteral("error: %1 out of range: %2")
            .arg(QLatin1String(range.what), QLatin1String(range.allowed));
    }
    return {};
}

bool readsGs1(const ZintSettings& s)
{
    return (s.inputMode & kInputModeMask) == GS1_MODE;
}

} // namespace

VarnelBarcodePrivate::Encoding VarnelBarcodePrivate::encoding(const SymbologyRow& row) const
{
    Encoding e{settings, {}, row.zone};
    ZintSettings& s = e.settings;
    s.symbology = row.zint;
    if (readsGs1(s) && row.gs1 == Gs1Data::None)
        e.refusal = QStringLiteral("error: %1 takes no GS1 data").arg(QLatin1String(row.name));
    if (row.gs1 == Gs1Data::Always)
        s.inputMode = (s.inputMode & ~kInputModeMask) | GS1_MODE;
    if (readsGs1(s) && s.data.startsWith('('))
        s.inputMode |= GS1PARENS_MODE;
    for (qint32 ZintSettings::*option :
         {row.options.option1, row.options.option2, row.options.option3}) {
        if (option && e.refusal.isEmpty())
            e.refusal = optionRefusal(s, option);
    }
    if (row.symbology == Symbology::MaxiCode && e.refusal.isEmpty())
        e.refusal = carrierMessageRefusal(s.maxiCodeMode, s.primaryMessage);
    for (const CheckedField& checked : kCheckedFields) {
        if (checked.symbology == row.symbology)
            s.*checked.field = withoutCheckDigit(checked.code, s.*checked.field, &e.refusal);
    }
    // The EAN digits: the data, or a composite's primary message.
    const bool ean = row.symbology == Symbology::Ean;
    if (ean || row.symbology == Symbology::EanComposite) {
        const int characters = eanCharacterCount(ean ? s.data : s.primaryMessage);
        s.eanVariant = eanVariantForLength(characters);
        e.zone = eanZone(row.zone, characters);
    }
    return e;
}

void VarnelBarcodePrivate::encodeIfStale() const
{
    if (!stale)
        return;
    stale = false;
    const SymbologyRow* row = rowOf(symbology);
    if (!row) {
        wrapper.reset();
        failure = QStringLiteral("error: Unknown symbology");
        return;
    }
    failure = refusal();
    if (!failure.isEmpty()) {
        wrapper.reset();
        return;
    }
    Encoding e = encoding(*row);
    if (!e.refusal.isEmpty()) {
        wrapper.reset();
        failure = e.refusal;
        return;
    }
    keptLayout.valid = false;
    encodedZone = e.zone;
    encodedBarModules = barModules();
    encodedPostal = row->postal;
    const QBrush foreground(settings.foregroundColor);
    // The barcode fills its own background once, over the whole area it is given.
    const QBrush background(Qt::NoBrush);
    if (wrapper) {
        wrapper->applySettings(std::move(e.settings));
        wrapper->setForegroundBrush(foreground);
        wrapper->setBackgroundBrush(background);
    } else {
        wrapper = std::make_unique<ZintWrapper>(std::move(e.settings), foreground, background);
    }
    wrapper->setNeedsEncode(true);
    failure = asError(wrapper->paintFailure());
    if (failure.isEmpty() && settings.showText && wrapper->hasHumanReadableText() && !hasFonts())
        failure =
            QStringLiteral("error: Text needs fonts, which Qt has with a QGuiApplication only");
    wrapper->setNeedsEncode(false);
    encodedColumns = wrapper->columnCount();
    encodedInLayout = wrapper->guardedLayout() != nullptr;
    // EAN and UPC take their zones beside the bars, where their digits and marks lie: exactly
    // the standard's modules, or the texts' width where that is more.
    const QuietZone z = zone();
    wrapper->setEanUpcMargins({double(z.left), double(z.right), true});
}

double VarnelBarcodePrivate::barModules() const
{
    if (barHeight > 0)
        return barHeight;
    const SymbologyRow* row = rowOf(symbology);
    return row && row->standardHeight > 0 ? row->standardHeight : kDefaultBarHeight;
}

// What the barcode refuses before the encoder sees it: content that would be encoded with
// characters replaced, colours that paint as some other colour.
QString VarnelBarcodePrivate::refusal() const
{
    if (!unencodableText.isNull())
        return QStringLiteral("error: Text holds a lone surrogate, which UTF-8 cannot encode");
    if (!unencodablePrimary.isNull())
        return QStringLiteral(
            "error: Primary message holds a lone surrogate, which UTF-8 cannot encode");
    // The encoder reads the primary message up to its first NUL: the rest would be lost.
    if (settings.primaryMessage.contains('\0'))
        return QStringLiteral("error: Primary message holds a NUL character");
    if (!settings.foregroundColor.isValid())
        return QStringLiteral("error: Invalid foreground colour");
    if (!settings.backgroundColor.isValid())
        return QStringLiteral("error: Invalid background colour");
    return {};
}

QBrush VarnelBarcodePrivate::backgroundBrush() const
{
    return settings.backgroundColor.isValid() ? QBrush(settings.backgroundColor)
                                              : QBrush(Qt::NoBrush);
}

QuietZone VarnelBarcodePrivate::zone() const
{
    return quietZone ? encodedZone : QuietZone{0, 0, 0, 0};
}

QSizeF VarnelBarcodePrivate::layoutSize(double moduleWidth) const
{
    const KeptLayout& kept = keptLayout;
    if (kept.valid && kept.moduleWidth == moduleWidth && kept.unitsPerMM == unitsPerMM)
        return kept.size;
    wrapper->setModuleWidth(moduleWidth);
    wrapper->setBarHeight(encodedBarModules * moduleWidth);
    wrapper->setFixedRowHeights(fixedRowHeights());
    keptLayout = {moduleWidth, unitsPerMM, wrapper->naturalSize(), true};
    return keptLayout.size;
}

// In millimetres, postal bars are as high as their standard has them; in drawing units, as high
// as libzint has them in modules.
FixedRowHeights VarnelBarcodePrivate::fixedRowHeights() const
{
    if (!(unitsPerMM > 0) || !(encodedPostal.full > 0))
        return {};
    FixedRowHeights heights = postalRowHeights(encodedPostal, wrapper->rowCount());
    for (int r = 0; r < heights.rows; ++r)
        heights.heights[r] *= unitsPerMM;
    return heights;
}

// The layout already leaves light space beside the bars (the EAN and UPC margins, a text line
// wider than the bars); the zone adds only what that space lacks.
Margins VarnelBarcodePrivate::margins(double moduleWidth, const QSizeF& layout) const
{
    const QuietZone z = zone();
    Margins m;
    if (!encodedInLayout) {
        const double beside = (layout.width() - encodedColumns * moduleWidth) / 2;
        m.left = qMax(0.0, z.left * moduleWidth - beside);
        m.right = qMax(0.0, z.right * moduleWidth - beside);
    }
    m.top = z.top * moduleWidth;
    m.bottom = z.bottom * moduleWidth;
    return m;
}

QSizeF VarnelBarcodePrivate::sizeWithZone(double moduleWidth) const
{
    const QSizeF layout = layoutSize(moduleWidth);
    const Margins m = margins(moduleWidth, layout);
    return {layout.width() + m.left + m.right, layout.height() + m.top + m.bottom};
}

QSizeF VarnelBarcodePrivate::naturalSize(double moduleWidth) const
{
    return naturalSize(moduleWidth, kMaxExtent);
}

QSizeF VarnelBarcodePrivate::naturalSize(double moduleWidth, double extent) const
{
    // Empty is 0 x 0: QSizeF() would be -1 x -1, a size no caller can lay out.
    if (!isValid() || !(moduleWidth > 0) || !(moduleWidth <= extent))
        return {0, 0};
    const QSizeF size = sizeWithZone(moduleWidth);
    if (!isFiniteSize(size) || !isWithinExtent(size, extent) || size.isEmpty())
        return {0, 0};
    return size;
}

double VarnelBarcodePrivate::moduleWidthToFit(const QSizeF& size) const
{
    return moduleWidthToFit(size, kMaxExtent);
}

double VarnelBarcodePrivate::moduleWidthToFit(const QSizeF& size, double extent) const
{
    if (!isValid() || !isFiniteSize(size) || size.isEmpty() || !(extent > 0))
        return 0;
    if (size == fitFor && extent == fitExtent)
        return fitModule;
    const QSizeF bound = size.boundedTo(QSizeF(extent, extent));
    // Each step of the fit changes the module width alone.
    const ZintWrapper::SizingScope sizing(*wrapper);
    const double solved = solvedModuleWidth(bound, extent);
    fitFor = size;
    fitExtent = extent;
    fitModule = solved >= 0 ? solved : searchedModuleWidth(bound, extent);
    return fitModule;
}

// How far the size at module width m overshoots bound on its worse side, relative to the bound,
// and whether it fits (compared exactly, as the rounded ratio cannot tell).
VarnelBarcodePrivate::Overshoot VarnelBarcodePrivate::overshoot(double m, const QSizeF& bound) const
{
    const QSizeF s = sizeWithZone(m);
    return {std::max(s.width() / bound.width(), s.height() / bound.height()) - 1,
            s.width() <= bound.width() && s.height() <= bound.height()};
}

// Each side of the size is the largest of a few lines in the module width: bars and quiet zones,
// and a text line and gaps that keep their size. How far the size overshoots the bound is then
// convex in the width, and Newton's steps land on the largest width that fits after a step for
// each line they cross, and one more where the rounding of the slope left them a hair short;
// a width that only a text line sets is doubled until the bars take over.
// Each later step takes the slope of the line that holds its width from a second size a little
// narrower. Answers -1 where that does not hold (a size of another shape), for the search.
double VarnelBarcodePrivate::solvedModuleWidth(const QSizeF& bound, double extent) const
{
    double m = 1;
    Overshoot at = overshoot(m, bound);
    // The largest that fits: a width larger by the search's precision no longer does.
    const auto largest = [&] { return at.fits && !overshoot(m * (1 + kFitPrecision), bound).fits; };
    // The first slope from twice the width, which the same line most often holds: exact then,
    // where a narrow difference leaves the slope's last digits to rounding.
    double other = 2;
    for (int step = 0; step < 12; ++step) {
        const double slope = (overshoot(other, bound).by - at.by) / (other - m);
        if (at.fits && slope == 0) {
            // A width the text alone sets: the bars outgrow it further on.
            m *= 2;
        } else if (slope > 0) {
            m -= at.by / slope;
        } else {
            return -1;
        }
        if (!(m > 0) || !(m <= extent))
            return -1;
        at = overshoot(m, bound);
        if (largest())
            return m;
        // A step that the rounding left a hair outside is still on the line it was aimed along:
        // its slope serves again.
        if (!at.fits && at.by < kHairOutside && slope > 0) {
            m -= at.by / slope;
            if (!(m > 0))
                return -1;
            at = overshoot(m, bound);
            if (largest())
                return m;
        }
        other = m * (1 - 1e-5);
    }
    return -1;
}

// The size grows with the module width, so the largest width that fits is found by doubling,
// then halving the interval that holds it, to a relative precision of kFitPrecision.
double VarnelBarcodePrivate::searchedModuleWidth(const QSizeF& bound, double extent) const
{
    const auto fits = [&](double m) { return overshoot(m, bound).fits; };
    double low = 0;
    double high = 1;
    while (fits(high) && high < extent) {
        low = high;
        high *= 2;
    }
    for (int i = 0; i < 60 && high - low > low * kFitPrecision; ++i) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

bool VarnelBarcodePrivate::snapsOn(const QPainter* painter) const
{
    switch (snapping) {
    case VarnelBarcode::PixelSnapping::Always:
        return true;
    case VarnelBarcode::PixelSnapping::Never:
        return false;
    default:
        return paintsPixels(painter);
    }
}

// An image is a raster device of one pixel a unit.
double VarnelBarcodePrivate::imageModuleWidth(double moduleWidth) const
{
    if (snapping == VarnelBarcode::PixelSnapping::Never)
        return moduleWidth;
    return wholePixels(moduleWidth, 1, false);
}

// The background of the natural size and the symbol in it, both moved onto a pixel edge when
// snapping.
// Turned, the module width is rounded first, so that the turned frame has the size the symbol
// is painted at.
void VarnelBarcodePrivate::paintAt(QPainter* painter, QPointF topLeft, double moduleWidth) const
{
    if (orientation == 0) {
        paintUnturnedAt(painter, topLeft, moduleWidth);
        return;
    }
    if (snapsOn(painter))
        moduleWidth = wholePixels(moduleWidth, pixelsPerUnit(painter), false);
    const QSizeF size = naturalSize(moduleWidth, extentOn(painter));
    if (size.isEmpty())
        return;
    inFrame(painter, QRectF(topLeft, turned(size)),
            [&](const QRectF& frame) { paintUnturnedAt(painter, frame.topLeft(), moduleWidth); });
}

// The frame's top-left corner lands on the rectangle's corner that the turn brings there.
QTransform VarnelBarcodePrivate::turnOnto(const QRectF& rect) const
{
    QTransform transform;
    switch (orientation) {
    case 90:
        transform.translate(rect.right(), rect.top());
        break;
    case 180:
        transform.translate(rect.right(), rect.bottom());
        break;
    case 270:
        transform.translate(rect.left(), rect.bottom());
        break;
    default:
        return transform;
    }
    return transform.rotate(orientation);
}

void VarnelBarcodePrivate::paintUnturnedAt(QPainter* painter, QPointF topLeft,
                                           double moduleWidth) const
{
    if (snapsOn(painter)) {
        moduleWidth = wholePixels(moduleWidth, pixelsPerUnit(painter), false);
        topLeft = onPixelEdge(painter, topLeft);
    }
    const QSizeF size = naturalSize(moduleWidth, extentOn(painter));
    // Past the raster engine's reach half the symbol would be painted, and scan as another.
    if (size.isEmpty() || !paintsWhole(painter, QRectF(topLeft, size)))
        return;
    painter->save();
    fillGuarded(painter, QRectF(topLeft, size), backgroundBrush());
    paintSymbol(painter, topLeft, moduleWidth);
    painter->restore();
}

void VarnelBarcodePrivate::paintSymbol(QPainter* painter, const QPointF& topLeft,
                                       double moduleWidth) const
{
    const PaintKey key = paintKey(painter, topLeft, moduleWidth, unitsPerMM);
    const bool repaint = painted && key == paintedFor;
    if (repaint && recorded && painting.isComplete()) {
        painting.replay(painter);
        return;
    }
    const QSizeF layout = layoutSize(moduleWidth);
    const Margins m = margins(moduleWidth, layout);
    // Only a repaint in the same place is recorded, for the repaints after it: a first painting
    // most often stays the only one, as a barcode made for one image does.
    if (repaint)
        painting.clear();
    wrapper->setFillStyle({true, snapsOn(painter), repaint ? &painting : nullptr});
    wrapper->render(painter, QRectF(topLeft + QPointF(m.left, m.top), layout));
    wrapper->setFillStyle({});
    paintedFor = key;
    painted = true;
    recorded = repaint;
}

// Snapped, the symbol is fitted into the whole pixels of rect and moved onto pixel edges within
// them, so that it never reaches past rect by a part of a pixel.
void VarnelBarcodePrivate::paintFitted(QPainter* painter, const QRectF& rect) const
{
    const bool snaps = snapsOn(painter);
    const QRectF area = snaps ? innerPixels(painter, rect) : rect;
    if (area.isEmpty() || !isValid())
        return;
    const double extent = extentOn(painter);
    double m = 0;
    QSizeF size;
    {
        // The fit and the size at its whole pixels change the module width alone.
        const ZintWrapper::SizingScope sizing(*wrapper);
        m = moduleWidthToFit(area.size(), extent);
        if (snaps)
            m = wholePixels(m, pixelsPerUnit(painter), true);
        size = naturalSize(m, extent);
    }
    if (size.isEmpty())
        return;
    const QRectF centred(QPointF(area.left() + (area.width() - size.width()) / 2,
                                 area.top() + (area.height() - size.height()) / 2),
                         size);
    paintSymbol(painter, snaps ? snappedInside(painter, centred, area) : centred.topLeft(), m);
}

QImage VarnelBarcodePrivate::filledImage(const QSize& size) const
{
    if (!isImageSizeAllowed(size) || !settings.backgroundColor.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(settings.backgroundColor);
    return image;
}

double VarnelBarcodeInternal::solvedModuleWidthToFit(const VarnelBarcode& barcode,
                                                     const QSizeF& size)
{
    const VarnelBarcodePrivate& d = *barcode.d;
    if (!d.isValid() || !isFiniteSize(size) || size.isEmpty())
        return -1;
    return d.solvedModuleWidth(size.boundedTo(QSizeF(kMaxExtent, kMaxExtent)), kMaxExtent);
}

double VarnelBarcodeInternal::searchedModuleWidthToFit(const VarnelBarcode& barcode,
                                                       const QSizeF& size)
{
    const VarnelBarcodePrivate& d = *barcode.d;
    if (!d.isValid() || !isFiniteSize(size) || size.isEmpty())
        return 0;
    return d.searchedModuleWidth(size.boundedTo(QSizeF(kMaxExtent, kMaxExtent)), kMaxExtent);
}
