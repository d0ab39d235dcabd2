// SPDX-License-Identifier: BSD-3-Clause
#include "varnelbarcode.h"
#include "varnelbarcode_p.h"

#include "devicetransform.h"
#include "guardedpaint.h"
#include "paintrecording.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <iterator>

using Symbology = VarnelBarcode::Symbology;

namespace
{

// Clear margin in modules that a symbology's standard asks for around the symbol.
struct QuietZone {
    int left;
    int right;
    int top;
    int bottom;
};

struct SymbologyRow {
    Symbology symbology;
    int zint;
    const char* name;
    QuietZone zone;
};

// The one place that ties each symbology to libzint's number, its name and its quiet zone.
// EAN's zone is EAN-13's; eanZone() gives EAN-8's and an add-on's.
constexpr SymbologyRow kSymbologies[] = {
    {Symbology::Code2of5Standard, BARCODE_C25MATRIX, "Code 2 of 5 Standard", {10, 10, 0, 0}},
    {Symbology::Interleaved2of5, BARCODE_C25INTER, "Interleaved 2 of 5", {10, 10, 0, 0}},
    {Symbology::Code2of5Iata, BARCODE_C25IATA, "Code 2 of 5 IATA", {10, 10, 0, 0}},
    {Symbology::Code2of5DataLogic, BARCODE_C25LOGIC, "Code 2 of 5 Data Logic", {10, 10, 0, 0}},
    {Symbology::Code2of5Industrial, BARCODE_C25IND, "Code 2 of 5 Industrial", {10, 10, 0, 0}},
    {Symbology::Code39, BARCODE_CODE39, "Code 39", {10, 10, 0, 0}},
    {Symbology::Ean, BARCODE_EANX, "EAN", {11, 7, 0, 0}},
    {Symbology::Gs1_128, BARCODE_EAN128, "GS1-128", {10, 10, 0, 0}},
    {Symbology::Code128, BARCODE_CODE128, "Code 128", {10, 10, 0, 0}},
    {Symbology::DataBarOmni, BARCODE_RSS14, "GS1 DataBar Omnidirectional", {0, 0, 0, 0}},
    {Symbology::DataBarLimited, BARCODE_RSS_LTD, "GS1 DataBar Limited", {0, 0, 0, 0}},
    {Symbology::DataBarExpanded, BARCODE_RSS_EXP, "GS1 DataBar Expanded", {0, 0, 0, 0}},
    {Symbology::Telepen, BARCODE_TELEPEN, "Telepen", {10, 10, 0, 0}},
    {Symbology::UpcA, BARCODE_UPCA, "UPC-A", {9, 9, 0, 0}},
    {Symbology::UpcE, BARCODE_UPCE, "UPC-E", {9, 7, 0, 0}},
    {Symbology::MsiPlessey, BARCODE_MSI_PLESSEY, "MSI Plessey", {10, 10, 0, 0}},
    {Symbology::Pdf417, BARCODE_PDF417, "PDF417", {2, 2, 2, 2}},
    {Symbology::Pdf417Truncated, BARCODE_PDF417TRUNC, "PDF417 Truncated", {2, 2, 2, 2}},
    {Symbology::QrCode, BARCODE_QRCODE, "QR Code", {4, 4, 4, 4}},
    {Symbology::Code128SubsetB, BARCODE_CODE128B, "Code 128 (Subset B)", {10, 10, 0, 0}},
    {Symbology::DataMatrix, BARCODE_DATAMATRIX, "Data Matrix", {1, 1, 1, 1}},
    {Symbology::Ean14, BARCODE_EAN14, "EAN-14", {10, 10, 0, 0}},
    {Symbology::DataBarStacked, BARCODE_RSS14STACK, "GS1 DataBar Stacked", {0, 0, 0, 0}},
    {Symbology::DataBarStackedOmni,
     BARCODE_RSS14STACK_OMNI,
     "GS1 DataBar Stacked Omnidirectional",
     {0, 0, 0, 0}},
    {Symbology::DataBarExpandedStacked,
     BARCODE_RSS_EXPSTACK,
     "GS1 DataBar Expanded Stacked",
     {0, 0, 0, 0}},
    {Symbology::MicroPdf417, BARCODE_MICROPDF417, "MicroPDF417", {1, 1, 1, 1}},
    {Symbology::Plessey, BARCODE_PLESSEY, "UK Plessey", {10, 10, 0, 0}},
    {Symbology::Aztec, BARCODE_AZTEC, "Aztec Code", {0, 0, 0, 0}},
    {Symbology::MicroQrCode, BARCODE_MICROQR, "Micro QR Code", {2, 2, 2, 2}},
    {Symbology::Hibc128, BARCODE_HIBC_128, "HIBC Code 128", {10, 10, 0, 0}},
    {Symbology::Hibc39, BARCODE_HIBC_39, "HIBC Code 39", {10, 10, 0, 0}},
    {Symbology::HibcDataMatrix, BARCODE_HIBC_DM, "HIBC Data Matrix", {1, 1, 1, 1}},
    {Symbology::HibcQrCode, BARCODE_HIBC_QR, "HIBC QR Code", {4, 4, 4, 4}},
    {Symbology::HibcPdf417, BARCODE_HIBC_PDF, "HIBC PDF417", {2, 2, 2, 2}},
    {Symbology::HibcMicroPdf417, BARCODE_HIBC_MICPDF, "HIBC MicroPDF417", {1, 1, 1, 1}},
    {Symbology::HibcAztec, BARCODE_HIBC_AZTEC, "HIBC Aztec Code", {0, 0, 0, 0}},
    {Symbology::AztecRunes, BARCODE_AZRUNE, "Aztec Runes", {0, 0, 0, 0}},
    {Symbology::EanComposite, BARCODE_EANX_CC, "EAN Composite", {11, 7, 1, 0}},
    {Symbology::Gs1_128Composite, BARCODE_EAN128_CC, "GS1-128 Composite", {10, 10, 1, 0}},
    {Symbology::DataBarOmniComposite,
     BARCODE_RSS14_CC,
     "GS1 DataBar Omnidirectional Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarLimitedComposite,
     BARCODE_RSS_LTD_CC,
     "GS1 DataBar Limited Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarExpandedComposite,
     BARCODE_RSS_EXP_CC,
     "GS1 DataBar Expanded Composite",
     {0, 0, 1, 0}},
    {Symbology::UpcAComposite, BARCODE_UPCA_CC, "UPC-A Composite", {9, 9, 1, 0}},
    {Symbology::UpcEComposite, BARCODE_UPCE_CC, "UPC-E Composite", {9, 7, 1, 0}},
    {Symbology::DataBarStackedComposite,
     BARCODE_RSS14STACK_CC,
     "GS1 DataBar Stacked Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarStackedOmniComposite,
     BARCODE_RSS14_OMNI_CC,
     "GS1 DataBar Stacked Omnidirectional Composite",
     {0, 0, 1, 0}},
    {Symbology::DataBarExpandedStackedComposite,
     BARCODE_RSS_EXPSTACK_CC,
     "GS1 DataBar Expanded Stacked Composite",
     {0, 0, 1, 0}},
};

const SymbologyRow* rowOf(Symbology symbology)
{
    for (const SymbologyRow& row : kSymbologies) {
        if (row.symbology == symbology)
            return &row;
    }
    return nullptr;
}

constexpr double kDefaultBarHeight = 50;
// Far beyond any device, well within what Qt paints exactly.
constexpr double kMaxExtent = 1e6;
// Qt 5's raster engine paints nothing past this, so a larger image would hold half a symbol.
constexpr int kMaxImageSide = kRasterReach;
constexpr qint64 kMaxImagePixels = qint64(1) << 26;

// EAN-8 (7 digits) and the add-ons alone (up to 5) have zones of their own.
QuietZone eanZone(QuietZone ean13, int characters)
{
    if (characters == 7)
        return {7, 7, ean13.top, ean13.bottom};
    if (characters <= 5)
        return {7, 5, ean13.top, ean13.bottom};
    return ean13;
}

// The EAN layout that data of this length takes; other lengths keep the wrapper's default, whose
// length test then refuses them.
int eanVariantFor(int characters)
{
    switch (characters) {
    case 1:
    case 2:
        return 0;
    case 3:
    case 4:
    case 5:
        return 1;
    case 7:
        return 2;
    default:
        return ZintSettings{}.eanVariant;
    }
}

bool isFinite(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height());
}

bool isWithinExtent(const QSizeF& size)
{
    // Written so that NaN fails too.
    return size.width() <= kMaxExtent && size.height() <= kMaxExtent;
}

double atLeast(double value, double minimum)
{
    return std::isfinite(value) && value >= minimum ? value : minimum;
}

bool isImageSizeAllowed(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxImageSide &&
           size.height() <= kMaxImageSide &&
           qint64(size.width()) * size.height() <= kMaxImagePixels;
}

bool canPaint(const QPainter* painter)
{
    return painter && painter->isActive();
}

// Drawing units of a millimetre painting: the text font's pixels are 1/96 inch, as on a screen
// at Qt's default resolution.
constexpr double kUnitsPerInch = 96;
constexpr double kMillimetresPerInch = 25.4;

// Engines that paint pixels; every other engine (PDF, SVG, printers, pictures) records shapes.
bool paintsPixels(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine)
        return false;
    switch (engine->type()) {
    case QPaintEngine::Raster:
    case QPaintEngine::OpenGL:
    case QPaintEngine::OpenGL2:
    case QPaintEngine::X11:
    case QPaintEngine::Windows:
    case QPaintEngine::Direct2D:
        return true;
    default:
        return false;
    }
}

// Device pixels a drawing unit spans across; 0 when the painter rotates or shears, where
// modules cannot lie on pixel edges.
double pixelsPerUnit(const QPainter* painter)
{
    const QTransform& transform = painter->deviceTransform();
    return movesAndScales(transform) ? std::fabs(transform.m11()) : 0;
}

// A module width as a whole number of pixels: the largest not above it when fitting, the nearest
// otherwise; unchanged below one pixel.
double wholePixels(double moduleWidth, double perUnit, bool fitting)
{
    if (!(perUnit > 0))
        return moduleWidth;
    const double pixels = moduleWidth * perUnit;
    // The fit's own rounding may leave it a hair below a whole number that fits.
    const double whole = fitting ? std::floor(pixels * (1 + 1e-12)) : std::round(pixels);
    return whole >= 1 ? whole / perUnit : moduleWidth;
}

QPointF onPixelEdge(const QPainter* painter, const QPointF& point)
{
    const QTransform& transform = painter->deviceTransform();
    if (!movesAndScales(transform))
        return point;
    const QPointF device = transform.map(point);
    return transform.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

// The part of rect that whole device pixels cover; empty when no whole pixel lies in it.
QRectF innerPixels(const QPainter* painter, const QRectF& rect)
{
    const QTransform& transform = painter->deviceTransform();
    if (!movesAndScales(transform))
        return rect;
    const QRectF device = transform.mapRect(rect);
    const QRectF inner(QPointF(std::ceil(device.left()), std::ceil(device.top())),
                       QPointF(std::floor(device.right()), std::floor(device.bottom())));
    return inner.isValid() ? transform.inverted().mapRect(inner) : QRectF();
}

// Where a rectangle's top-left corner lands when the rectangle moves onto the nearest pixel
// edges, or onto the ones towards its device top-left where the nearest would leave within, a
// rectangle of whole pixels that holds it.
QPointF snappedInside(const QPainter* painter, const QRectF& rect, const QRectF& within)
{
    const QTransform& transform = painter->deviceTransform();
    if (!movesAndScales(transform))
        return rect.topLeft();
    const QRectF device = transform.mapRect(rect);
    const QRectF bounds = transform.mapRect(within);
    const auto edge = [](double low, double size, double high) {
        const double nearest = std::round(low);
        return nearest + size <= high ? nearest : std::floor(low);
    };
    const double dx = edge(device.left(), device.width(), bounds.right()) - device.left();
    const double dy = edge(device.top(), device.height(), bounds.bottom()) - device.top();
    return rect.topLeft() + QPointF(dx / transform.m11(), dy / transform.m22());
}

// The extra space a quiet zone adds around the painted layout, drawing units.
struct Margins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// Everything beside the barcode's own settings that decides what a painting gives the device:
// where and how large, the device transform, and the kind and size of device.
struct PaintKey {
    QPointF topLeft;
    double moduleWidth = 0;
    QTransform transform;
    int engine = -1;
    QSize device;
    qreal pixelRatio = 0;

    bool operator==(const PaintKey& o) const
    {
        return topLeft == o.topLeft && moduleWidth == o.moduleWidth && transform == o.transform &&
               engine == o.engine && device == o.device && pixelRatio == o.pixelRatio;
    }
};

PaintKey paintKey(const QPainter* painter, const QPointF& topLeft, double moduleWidth)
{
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = painter->device();
    return {topLeft,
            moduleWidth,
            painter->deviceTransform(),
            engine ? int(engine->type()) : -1,
            device ? QSize(device->width(), device->height()) : QSize(),
            device ? device->devicePixelRatioF() : 0};
}

} // namespace

class VarnelBarcodePrivate
{
public:
    VarnelBarcodePrivate() { settings.symbology = BARCODE_CODE128; }
    VarnelBarcodePrivate(const VarnelBarcodePrivate& other)
        : settings(other.settings), symbology(other.symbology), quietZone(other.quietZone),
          barHeight(other.barHeight), snapping(other.snapping)
    {
    }

    void changed()
    {
        stale = true;
        fitFor = QSizeF();
        forgetPainting();
    }
    void forgetPainting() const { painted = false; }
    template <typename T> void set(T ZintSettings::*field, const T& value)
    {
        settings.*field = value;
        changed();
    }

    bool isValid() const
    {
        encodeIfStale();
        return failure.isEmpty();
    }
    QString errorText() const
    {
        encodeIfStale();
        return failure;
    }

    QSizeF naturalSize(double moduleWidth) const;
    double moduleWidthToFit(const QSizeF& size) const;
    bool snapsOn(const QPainter* painter) const;
    double imageModuleWidth(double moduleWidth) const;
    void paintAt(QPainter* painter, QPointF topLeft, double moduleWidth) const;
    void paintSymbol(QPainter* painter, const QPointF& topLeft, double moduleWidth) const;
    void paintFitted(QPainter* painter, const QRectF& rect) const;
    QImage filledImage(const QSize& size) const;

    // The caller's settings in the wrapper's own record, whose defaults are the barcode's.
    ZintSettings settings;
    Symbology symbology = Symbology::Code128;
    bool quietZone = true;
    double barHeight = kDefaultBarHeight;
    VarnelBarcode::PixelSnapping snapping = VarnelBarcode::PixelSnapping::Automatic;

private:
    void encodeIfStale() const;
    ZintSettings encodedSettings(const SymbologyRow& row) const;
    QuietZone zone() const;
    QSizeF layoutSize(double moduleWidth) const;
    Margins margins(double moduleWidth, const QSizeF& layout) const;
    QSizeF sizeWithZone(double moduleWidth) const;

    // Encoded once after each change and reused for every size and painting after that.
    mutable std::unique_ptr<ZintWrapper> wrapper;
    mutable bool stale = true;
    mutable QString failure;
    // The last fit, as a repaint at the same size asks for it again.
    mutable QSizeF fitFor;
    mutable double fitModule = 0;
    // The last painting as the device got it: a repaint in the same place, as a widget's or an
    // item's paint event asks for it, gives it again.
    mutable PaintRecording painting;
    mutable PaintKey paintedFor;
    mutable bool painted = false;
};

ZintSettings VarnelBarcodePrivate::encodedSettings(const SymbologyRow& row) const
{
    ZintSettings s = settings;
    s.symbology = row.zint;
    if (row.symbology == Symbology::Ean)
        s.eanVariant = eanVariantFor(eanCharacterCount(s.data));
    else if (row.symbology == Symbology::EanComposite)
        s.eanVariant = eanVariantFor(eanCharacterCount(s.primaryMessage));
    return s;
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
    if (!wrapper)
        wrapper = std::make_unique<ZintWrapper>();
    wrapper->applySettings(encodedSettings(*row));
    wrapper->setForegroundBrush(QBrush(settings.foregroundColor));
    // The barcode fills its own background once, over the whole area it is given.
    wrapper->setBackgroundBrush(QBrush(Qt::NoBrush));
    wrapper->setNeedsEncode(true);
    failure = wrapper->paintFailure();
    wrapper->setNeedsEncode(false);
}

QuietZone VarnelBarcodePrivate::zone() const
{
    if (!quietZone)
        return {0, 0, 0, 0};
    const SymbologyRow* row = rowOf(symbology);
    if (row->symbology == Symbology::Ean)
        return eanZone(row->zone, eanCharacterCount(settings.data));
    if (row->symbology == Symbology::EanComposite)
        return eanZone(row->zone, eanCharacterCount(settings.primaryMessage));
    return row->zone;
}

QSizeF VarnelBarcodePrivate::layoutSize(double moduleWidth) const
{
    wrapper->setModuleWidth(moduleWidth);
    wrapper->setBarHeight(barHeight * moduleWidth);
    return wrapper->naturalSize();
}

// The layout already leaves light space beside the bars (the EAN and UPC margins, a text line
// wider than the bars); the zone adds only what that space lacks.
Margins VarnelBarcodePrivate::margins(double moduleWidth, const QSizeF& layout) const
{
    const QuietZone z = zone();
    const double beside = (layout.width() - wrapper->columnCount() * moduleWidth) / 2;
    Margins m;
    m.left = qMax(0.0, z.left * moduleWidth - beside);
    m.right = qMax(0.0, z.right * moduleWidth - beside);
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
    if (!isValid() || !(moduleWidth > 0) || moduleWidth > kMaxExtent)
        return {};
    const QSizeF size = sizeWithZone(moduleWidth);
    if (!isFinite(size) || !isWithinExtent(size) || size.isEmpty())
        return {};
    return size;
}

// The size grows with the module width (linearly, but for text that keeps its size), so the
// largest width that fits is found by doubling, then halving the interval that holds it.
double VarnelBarcodePrivate::moduleWidthToFit(const QSizeF& size) const
{
    if (!isValid() || !isFinite(size) || size.isEmpty())
        return 0;
    if (size == fitFor)
        return fitModule;
    const QSizeF bound = size.boundedTo(QSizeF(kMaxExtent, kMaxExtent));
    const auto fits = [&](double m) {
        const QSizeF s = sizeWithZone(m);
        return s.width() <= bound.width() && s.height() <= bound.height();
    };
    double low = 0;
    double high = 1;
    while (fits(high) && high < kMaxExtent) {
        low = high;
        high *= 2;
    }
    for (int i = 0; i < 60 && high - low > low * 1e-12; ++i) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    fitFor = size;
    fitModule = low;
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
void VarnelBarcodePrivate::paintAt(QPainter* painter, QPointF topLeft, double moduleWidth) const
{
    if (snapsOn(painter)) {
        moduleWidth = wholePixels(moduleWidth, pixelsPerUnit(painter), false);
        topLeft = onPixelEdge(painter, topLeft);
    }
    const QSizeF size = naturalSize(moduleWidth);
    if (size.isEmpty())
        return;
    painter->save();
    fillGuarded(painter, QRectF(topLeft, size), QBrush(settings.backgroundColor));
    paintSymbol(painter, topLeft, moduleWidth);
    painter->restore();
}

void VarnelBarcodePrivate::paintSymbol(QPainter* painter, const QPointF& topLeft,
                                       double moduleWidth) const
{
    const PaintKey key = paintKey(painter, topLeft, moduleWidth);
    if (painted && painting.isComplete() && key == paintedFor) {
        painting.replay(painter);
        return;
    }
    const QSizeF layout = layoutSize(moduleWidth);
    const Margins m = margins(moduleWidth, layout);
    painting.clear();
    wrapper->setFillStyle({true, snapsOn(painter), &painting});
    wrapper->render(painter, QRectF(topLeft + QPointF(m.left, m.top), layout));
    wrapper->setFillStyle({});
    paintedFor = key;
    painted = true;
}

// Snapped, the symbol is fitted into the whole pixels of rect and moved onto pixel edges within
// them, so that it never reaches past rect by a part of a pixel.
void VarnelBarcodePrivate::paintFitted(QPainter* painter, const QRectF& rect) const
{
    const bool snaps = snapsOn(painter);
    const QRectF area = snaps ? innerPixels(painter, rect) : rect;
    if (area.isEmpty())
        return;
    double m = moduleWidthToFit(area.size());
    if (snaps)
        m = wholePixels(m, pixelsPerUnit(painter), true);
    const QSizeF size = naturalSize(m);
    if (size.isEmpty())
        return;
    const QRectF centred(QPointF(area.left() + (area.width() - size.width()) / 2,
                                 area.top() + (area.height() - size.height()) / 2),
                         size);
    paintSymbol(painter, snaps ? snappedInside(painter, centred, area) : centred.topLeft(), m);
}

QImage VarnelBarcodePrivate::filledImage(const QSize& size) const
{
    if (!isImageSizeAllowed(size))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(settings.backgroundColor);
    return image;
}

VarnelBarcode::VarnelBarcode() : d(std::make_unique<VarnelBarcodePrivate>()) {}

VarnelBarcode::VarnelBarcode(Symbology symbology, const QString& text) : VarnelBarcode()
{
    d->symbology = symbology;
    d->settings.data = text.toUtf8();
}

VarnelBarcode::VarnelBarcode(const VarnelBarcode& other)
    : d(std::make_unique<VarnelBarcodePrivate>(*other.d))
{
}

VarnelBarcode::VarnelBarcode(VarnelBarcode&& other) noexcept = default;

VarnelBarcode& VarnelBarcode::operator=(const VarnelBarcode& other)
{
    if (this != &other)
        d = std::make_unique<VarnelBarcodePrivate>(*other.d);
    return *this;
}

VarnelBarcode& VarnelBarcode::operator=(VarnelBarcode&& other) noexcept = default;

VarnelBarcode::~VarnelBarcode() = default;

QList<Symbology> VarnelBarcode::symbologies()
{
    QList<Symbology> list;
    list.reserve(int(std::size(kSymbologies)));
    for (const SymbologyRow& row : kSymbologies)
        list.append(row.symbology);
    return list;
}

QString VarnelBarcode::displayName(Symbology symbology)
{
    const SymbologyRow* row = rowOf(symbology);
    return row ? QString::fromLatin1(row->name) : QString();
}

Symbology VarnelBarcode::symbology() const
{
    return d->symbology;
}

void VarnelBarcode::setSymbology(Symbology symbology)
{
    d->symbology = symbology;
    d->changed();
}

QString VarnelBarcode::text() const
{
    return QString::fromUtf8(d->settings.data);
}

void VarnelBarcode::setText(const QString& text)
{
    d->settings.inputMode = ZintSettings{}.inputMode;
    d->set(&ZintSettings::data, text.toUtf8());
}

QByteArray VarnelBarcode::data() const
{
    return d->settings.data;
}

void VarnelBarcode::setData(const QByteArray& data)
{
    d->settings.inputMode = DATA_MODE;
    d->set(&ZintSettings::data, data);
}

QString VarnelBarcode::primaryMessage() const
{
    return QString::fromUtf8(d->settings.primaryMessage);
}

void VarnelBarcode::setPrimaryMessage(const QString& message)
{
    d->set(&ZintSettings::primaryMessage, message.toUtf8());
}

bool VarnelBarcode::isValid() const
{
    return d->isValid();
}

QString VarnelBarcode::errorText() const
{
    return d->errorText();
}

QColor VarnelBarcode::foregroundColor() const
{
    return d->settings.foregroundColor;
}

void VarnelBarcode::setForegroundColor(const QColor& color)
{
    d->set(&ZintSettings::foregroundColor, color);
}

QColor VarnelBarcode::backgroundColor() const
{
    return d->settings.backgroundColor;
}

void VarnelBarcode::setBackgroundColor(const QColor& color)
{
    d->set(&ZintSettings::backgroundColor, color);
}

bool VarnelBarcode::showText() const
{
    return d->settings.showText;
}

void VarnelBarcode::setShowText(bool show)
{
    d->set(&ZintSettings::showText, show);
}

QFont VarnelBarcode::textFont() const
{
    return d->settings.textFont;
}

void VarnelBarcode::setTextFont(const QFont& font)
{
    d->set(&ZintSettings::textFont, font);
}

double VarnelBarcode::textGap() const
{
    return d->settings.textGap;
}

void VarnelBarcode::setTextGap(double gap)
{
    d->set(&ZintSettings::textGap, atLeast(gap, 0));
}

VarnelBarcode::PixelSnapping VarnelBarcode::pixelSnapping() const
{
    return d->snapping;
}

void VarnelBarcode::setPixelSnapping(PixelSnapping snapping)
{
    d->snapping = snapping;
    d->forgetPainting();
}

bool VarnelBarcode::isQuietZoneEnabled() const
{
    return d->quietZone;
}

void VarnelBarcode::setQuietZoneEnabled(bool enabled)
{
    d->quietZone = enabled;
    d->changed();
}

double VarnelBarcode::barHeight() const
{
    return d->barHeight;
}

void VarnelBarcode::setBarHeight(double modules)
{
    d->barHeight = atLeast(modules, 1);
    d->changed();
}

double VarnelBarcode::guardExtension() const
{
    return d->settings.guardExtension;
}

void VarnelBarcode::setGuardExtension(double extension)
{
    d->set(&ZintSettings::guardExtension, atLeast(extension, 0));
}

bool VarnelBarcode::showQuietZoneMarks() const
{
    return d->settings.showQuietZoneMarks;
}

void VarnelBarcode::setShowQuietZoneMarks(bool show)
{
    d->set(&ZintSettings::showQuietZoneMarks, show);
}

int VarnelBarcode::rowHeightRatio() const
{
    return d->settings.rowHeightRatio;
}

void VarnelBarcode::setRowHeightRatio(int modules)
{
    d->set(&ZintSettings::rowHeightRatio, qMax(1, modules));
}

int VarnelBarcode::pdf417Columns() const
{
    return d->settings.pdf417Columns;
}

void VarnelBarcode::setPdf417Columns(int columns)
{
    d->set(&ZintSettings::pdf417Columns, columns);
}

int VarnelBarcode::pdf417SecurityLevel() const
{
    return d->settings.pdf417SecurityLevel;
}

void VarnelBarcode::setPdf417SecurityLevel(int level)
{
    d->set(&ZintSettings::pdf417SecurityLevel, level);
}

int VarnelBarcode::qrVersion() const
{
    return d->settings.qrVersion;
}

void VarnelBarcode::setQrVersion(int version)
{
    d->set(&ZintSettings::qrVersion, version);
}

VarnelBarcode::ErrorCorrection VarnelBarcode::qrErrorCorrection() const
{
    return ErrorCorrection(d->settings.qrEccLevel);
}

void VarnelBarcode::setQrErrorCorrection(ErrorCorrection level)
{
    d->set(&ZintSettings::qrEccLevel, qint32(level));
}

int VarnelBarcode::microQrVersion() const
{
    return d->settings.microQrVersion;
}

void VarnelBarcode::setMicroQrVersion(int version)
{
    d->set(&ZintSettings::microQrVersion, version);
}

VarnelBarcode::ErrorCorrection VarnelBarcode::microQrErrorCorrection() const
{
    return ErrorCorrection(d->settings.microQrEccLevel);
}

void VarnelBarcode::setMicroQrErrorCorrection(ErrorCorrection level)
{
    d->set(&ZintSettings::microQrEccLevel, qint32(level));
}

int VarnelBarcode::aztecErrorCorrection() const
{
    return d->settings.aztecEccLevel;
}

void VarnelBarcode::setAztecErrorCorrection(int level)
{
    d->set(&ZintSettings::aztecEccLevel, level);
}

int VarnelBarcode::aztecSize() const
{
    return d->settings.aztecSize;
}

void VarnelBarcode::setAztecSize(int size)
{
    d->set(&ZintSettings::aztecSize, size);
}

int VarnelBarcode::dataMatrixSize() const
{
    return d->settings.dataMatrixSize;
}

void VarnelBarcode::setDataMatrixSize(int size)
{
    d->set(&ZintSettings::dataMatrixSize, size);
}

VarnelBarcode::DataMatrixShape VarnelBarcode::dataMatrixShape() const
{
    switch (d->settings.dataMatrixShape) {
    case DM_SQUARE:
        return DataMatrixShape::Square;
    case DM_DMRE:
        return DataMatrixShape::RectangularExtended;
    case 0:
        return DataMatrixShape::Automatic;
    default:
        return DataMatrixShape(d->settings.dataMatrixShape);
    }
}

void VarnelBarcode::setDataMatrixShape(DataMatrixShape shape)
{
    switch (shape) {
    case DataMatrixShape::Automatic:
        d->set(&ZintSettings::dataMatrixShape, 0);
        break;
    case DataMatrixShape::Square:
        d->set(&ZintSettings::dataMatrixShape, DM_SQUARE);
        break;
    case DataMatrixShape::RectangularExtended:
        d->set(&ZintSettings::dataMatrixShape, DM_DMRE);
        break;
    default:
        // Kept as given, so that the getter answers it; the encoder ignores it.
        d->set(&ZintSettings::dataMatrixShape, qint32(shape));
        break;
    }
}

VarnelBarcode::CompositeComponent VarnelBarcode::compositeComponent() const
{
    return CompositeComponent(d->settings.compositeType);
}

void VarnelBarcode::setCompositeComponent(CompositeComponent component)
{
    d->set(&ZintSettings::compositeType, qint32(component));
}

int VarnelBarcode::compositeRowRatio() const
{
    return d->settings.compositeRowRatio;
}

void VarnelBarcode::setCompositeRowRatio(int modules)
{
    d->set(&ZintSettings::compositeRowRatio, qMax(1, modules));
}

int VarnelBarcode::separatorRatio() const
{
    return d->settings.separatorRatio;
}

void VarnelBarcode::setSeparatorRatio(int modules)
{
    d->set(&ZintSettings::separatorRatio, qMax(1, modules));
}

int VarnelBarcode::dataBarColumns() const
{
    return d->settings.databarColumns;
}

void VarnelBarcode::setDataBarColumns(int columns)
{
    d->set(&ZintSettings::databarColumns, columns);
}

bool VarnelBarcode::code39CheckDigit() const
{
    return d->settings.code39CheckDigit != 0;
}

void VarnelBarcode::setCode39CheckDigit(bool add)
{
    d->set(&ZintSettings::code39CheckDigit, qint32(add ? 1 : 0));
}

int VarnelBarcode::msiCheckDigit() const
{
    return d->settings.msiCheckDigit;
}

void VarnelBarcode::setMsiCheckDigit(int mode)
{
    d->set(&ZintSettings::msiCheckDigit, mode);
}

QSizeF VarnelBarcode::naturalSize(double moduleWidth) const
{
    return d->naturalSize(moduleWidth);
}

double VarnelBarcode::moduleWidthToFit(const QSizeF& size) const
{
    return d->moduleWidthToFit(size);
}

void VarnelBarcode::paint(QPainter* painter, const QRectF& rect) const
{
    if (!canPaint(painter) || !isFinite(rect.size()) || !std::isfinite(rect.left()) ||
        !std::isfinite(rect.top()) || rect.isEmpty())
        return;
    painter->save();
    fillGuarded(painter, rect, QBrush(d->settings.backgroundColor));
    d->paintFitted(painter, rect);
    painter->restore();
}

void VarnelBarcode::paint(QPainter* painter, const QPointF& topLeft, double moduleWidth) const
{
    if (!canPaint(painter) || !std::isfinite(topLeft.x()) || !std::isfinite(topLeft.y()))
        return;
    d->paintAt(painter, topLeft, moduleWidth);
}

QSizeF VarnelBarcode::naturalSizeMM(double moduleWidthMM) const
{
    const double unitsPerMM = kUnitsPerInch / kMillimetresPerInch;
    return d->naturalSize(moduleWidthMM * unitsPerMM) / unitsPerMM;
}

void VarnelBarcode::paintMM(QPainter* painter, const QPointF& topLeft, double moduleWidthMM) const
{
    if (!canPaint(painter) || !std::isfinite(topLeft.x()) || !std::isfinite(topLeft.y()) ||
        !painter->device())
        return;
    // Device pixels per painter unit along each axis, whatever the painter rotates.
    const QTransform& transform = painter->deviceTransform();
    const double acrossX = std::hypot(transform.m11(), transform.m12());
    const double acrossY = std::hypot(transform.m21(), transform.m22());
    const QPaintDevice* device = painter->device();
    const double scaleX = device->logicalDpiX() / (kUnitsPerInch * acrossX);
    const double scaleY = device->logicalDpiY() / (kUnitsPerInch * acrossY);
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || !(scaleX > 0) || !(scaleY > 0))
        return;
    painter->save();
    painter->translate(topLeft);
    painter->scale(scaleX, scaleY);
    d->paintAt(painter, QPointF(0, 0), moduleWidthMM * kUnitsPerInch / kMillimetresPerInch);
    painter->restore();
}

QImage VarnelBarcode::toImage(const QSize& size) const
{
    QImage image = d->filledImage(size);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    d->paintFitted(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage VarnelBarcode::toImage(double moduleWidth) const
{
    moduleWidth = d->imageModuleWidth(moduleWidth);
    const QSizeF natural = d->naturalSize(moduleWidth);
    if (natural.isEmpty())
        return {};
    const QSize size(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
    QImage image = d->filledImage(size);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    d->paintSymbol(&painter, QPointF(0, 0), moduleWidth);
    return image;
}

bool VarnelBarcodeInternal::adoptSettings(VarnelBarcode* barcode, const ZintSettings& settings)
{
    for (const SymbologyRow& row : kSymbologies) {
        if (row.zint != settings.symbology)
            continue;
        VarnelBarcodePrivate& d = *barcode->d;
        d.settings = settings;
        d.settings.moduleWidth = 0;
        d.settings.barHeight = 0;
        d.symbology = row.symbology;
        d.changed();
        return true;
    }
    return false;
}
