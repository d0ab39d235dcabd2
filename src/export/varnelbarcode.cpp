// SPDX-License-Identifier: BSD-3-Clause
#include "varnelbarcode.h"
#include "varnelbarcode_p.h"

#include "guardedpaint.h"
#include "measures_p.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;

namespace
{
// Returns the value itself when it is finite and not below the minimum, and otherwise the minimum,
// so a setter that goes through it stores a usable number: with a minimum of 1, values of 0.4, NaN
// and infinity all give 1. Infinity is not kept as a large value.
double atLeast(double value, double minimum)
{
    return std::isfinite(value) && value >= minimum ? value : minimum;
}

// Tests the pointer before the state, so a null painter is refused without being used, as is one
// on which begin() has not succeeded.
bool canPaint(const QPainter* painter)
{
    return painter && painter->isActive();
}

// libzint counts the Code 11 check digits left out: 0 two, 1 one, 2 none. Taken as 2 - count
// modulo 2^32, which is its own inverse, every count comes back as it was set, and one out of
// range stays out of libzint's range, which the barcode refuses.
qint32 code11Complement(qint32 value)
{
    // The subtraction is unsigned because it may wrap, which signed overflow may not. A count of 3
    // becomes 2^32 - 1, stored as -1, and a second pass turns -1 back into 3.
    return qint32(2u - quint32(value));
}

// Drawing units a millimetre at a caller's resolution; 0 for one that is no resolution.
double unitsPerMMAt(double dotsPerInch)
{
    // At 254 dots per inch this gives 10 units a millimetre. The 0 for NaN, infinity, zero and
    // negative values is what callers test for before they measure or paint.
    return std::isfinite(dotsPerInch) && dotsPerInch > 0 ? dotsPerInch / kMillimetresPerInch : 0;
}
} // namespace

// The constructor from a symbology and text delegates here, so its body can rely on d being set.
VarnelBarcode::VarnelBarcode() : d(std::make_unique<VarnelBarcodePrivate>()) {}

VarnelBarcode::VarnelBarcode(Symbology symbology, const QString& text) : VarnelBarcode()
{
    // Stored without the changed() call that setSymbology() makes: the private object is brand
    // new, and setText() follows at once.
    d->symbology = symbology;
    setText(text);
}

// A deep copy: the new barcode gets its own private object, so later setters on one do not show in
// the other. The source must still own its private object, which a moved-from barcode does not.
VarnelBarcode::VarnelBarcode(const VarnelBarcode& other)
    : d(std::make_unique<VarnelBarcodePrivate>(*other.d))
{
}

// Hands over the private object and leaves the source's d null. After that the source can only be
// destroyed or assigned to, since the other methods dereference d.
VarnelBarcode::VarnelBarcode(VarnelBarcode&& other) noexcept = default;

VarnelBarcode& VarnelBarcode::operator=(const VarnelBarcode& other)
{
    // The copy is complete before the old private object is released, so if copying throws, this
    // barcode keeps its state. The test spares a needless copy on self-assignment. A moved-from
    // barcode can be the target, because the old d is only replaced, not read.
    if (this != &other)
        d = std::make_unique<VarnelBarcodePrivate>(*other.d);
    return *this;
}

VarnelBarcode& VarnelBarcode::operator=(VarnelBarcode&& other) noexcept = default;

// Defaulted here rather than in the class, because deleting the private object needs its complete
// type, which varnelbarcode_p.h supplies.
VarnelBarcode::~VarnelBarcode() = default;

QList<Symbology> VarnelBarcode::symbologies()
{
    QList<Symbology> list;
    const SymbologyRows rows = symbologyRows();
    list.reserve(rows.size());
    for (const SymbologyRow& row : rows)
        list.append(row.symbology);
    return list;
}

QString VarnelBarcode::displayName(Symbology symbology)
{
    const SymbologyRow* row = rowOf(symbology);
    // A symbology without a row gives a null QString, which a caller can tell from a name with
    // isNull().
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
    // A null unencodableText means that the stored bytes stand for the text, so it is decoded from
    // them; otherwise the string kept by the setter is the answer. The test is isNull(), not
    // isEmpty(), so null alone marks the ordinary case.
    return d->unencodableText.isNull() ? wholeUtf8(d->settings.data) : d->unencodableText;
}

void VarnelBarcode::setText(const QString& text)
{
    // UTF-8 cannot carry every QString, a lone surrogate for one, so what unencodable() returns is
    // kept for text() to answer. It is assigned on each call, which also replaces what an earlier
    // text left here.
    d->unencodableText = unencodable(text);
    d->setContent(UNICODE_MODE, text.toUtf8());
}

QByteArray VarnelBarcode::data() const
{
    // The bytes as they are held: after setText() or setGs1Data() these are the UTF-8 form of the
    // string, not only what setData() was given.
    return d->settings.data;
}

void VarnelBarcode::setData(const QByteArray& data)
{
    // Without this reset, text() would go on answering an earlier unencodable string instead of
    // decoding the new bytes.
    d->unencodableText = QString();
    d->setContent(DATA_MODE, data);
}

QString VarnelBarcode::primaryMessage() const
{
    // Works as text() does, with a kept string of its own, so an unencodable primary message and
    // an unencodable text do not affect each other.
    return d->unencodablePrimary.isNull() ? wholeUtf8(d->settings.primaryMessage)
                                          : d->unencodablePrimary;
}

void VarnelBarcode::setPrimaryMessage(const QString& message)
{
    d->unencodablePrimary = unencodable(message);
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
    // A negative or non-finite gap becomes 0.
    d->set(&ZintSettings::textGap, atLeast(gap, 0));
}

VarnelBarcode::PixelSnapping VarnelBarcode::pixelSnapping() const
{
    return d->snapping;
}

void VarnelBarcode::setPixelSnapping(PixelSnapping snapping)
{
    d->snapping = snapping;
    // Snapping concerns how the symbol is painted and not what it encodes, so this calls
    // forgetPainting() where setters such as setSymbology() call changed().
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
    // Asks barModules() instead of reading the stored barHeight, because a barcode whose height
    // was never set takes its symbology's standard height or the default.
    return d->barModules();
}

void VarnelBarcode::setBarHeight(double modules)
{
    // The least height stored is one module, so a caller cannot bring back the standard height by
    // passing 0: that gives 1.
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
    // 0 and negative ratios become 1, so a row is at least one module high. The composite row and
    // separator ratios keep the same lower limit.
    d->set(&ZintSettings::rowHeightRatio, qMax(1, modules));
}

int VarnelBarcode::pdf417Columns() const
{
    return d->settings.pdf417Columns;
}

void VarnelBarcode::setPdf417Columns(int columns)
{
    // Stored as given, with no clamping, so the getter answers the caller's own number even when
    // it is out of range. The other symbology options that take a plain number do the same.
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
    // The level is stored as its number and cast back here, so the enum's values must stay equal
    // to the numbers stored in the settings.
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
    // Reverses the translation in setDataMatrixShape(); a shape added to one switch needs its case
    // in the other. A number that is none of the three known ones is cast back unchanged, which
    // returns an unknown shape as it was set.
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
    // The settings hold libzint's number for a shape, not the enum's, so each named shape is
    // translated, with 0 for no preference.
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
    // Kept as a qint32 and not a bool, the type that the member pointers in ZintOptions can refer
    // to. The getter reads every value but 0 as true.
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

int VarnelBarcode::maxiCodeMode() const
{
    return d->settings.maxiCodeMode;
}

void VarnelBarcode::setMaxiCodeMode(int value)
{
    d->set(&ZintSettings::maxiCodeMode, qint32(value));
}

int VarnelBarcode::dotCodeColumns() const
{
    return d->settings.dotCodeColumns;
}

void VarnelBarcode::setDotCodeColumns(int value)
{
    d->set(&ZintSettings::dotCodeColumns, qint32(value));
}

int VarnelBarcode::ultracodeErrorCorrection() const
{
    return d->settings.ultracodeEccLevel;
}

void VarnelBarcode::setUltracodeErrorCorrection(int value)
{
    d->set(&ZintSettings::ultracodeEccLevel, qint32(value));
}

int VarnelBarcode::hanXinVersion() const
{
    return d->settings.hanXinVersion;
}

void VarnelBarcode::setHanXinVersion(int value)
{
    d->set(&ZintSettings::hanXinVersion, qint32(value));
}

int VarnelBarcode::hanXinErrorCorrection() const
{
    return d->settings.hanXinEccLevel;
}

void VarnelBarcode::setHanXinErrorCorrection(int value)
{
    d->set(&ZintSettings::hanXinEccLevel, qint32(value));
}

int VarnelBarcode::gridMatrixVersion() const
{
    return d->settings.gridMatrixVersion;
}

void VarnelBarcode::setGridMatrixVersion(int value)
{
    d->set(&ZintSettings::gridMatrixVersion, qint32(value));
}

int VarnelBarcode::gridMatrixErrorCorrection() const
{
    return d->settings.gridMatrixEccLevel;
}

void VarnelBarcode::setGridMatrixErrorCorrection(int value)
{
    d->set(&ZintSettings::gridMatrixEccLevel, qint32(value));
}

int VarnelBarcode::codeOneVersion() const
{
    return d->settings.codeOneVersion;
}

void VarnelBarcode::setCodeOneVersion(int value)
{
    d->set(&ZintSettings::codeOneVersion, qint32(value));
}

int VarnelBarcode::rmqrVersion() const
{
    return d->settings.rmqrVersion;
}

void VarnelBarcode::setRmqrVersion(int value)
{
    d->set(&ZintSettings::rmqrVersion, qint32(value));
}

int VarnelBarcode::codablockColumns() const
{
    return d->settings.codablockColumns;
}

void VarnelBarcode::setCodablockColumns(int value)
{
    d->set(&ZintSettings::codablockColumns, qint32(value));
}

int VarnelBarcode::codablockRows() const
{
    return d->settings.codablockRows;
}

void VarnelBarcode::setCodablockRows(int value)
{
    d->set(&ZintSettings::codablockRows, qint32(value));
}

int VarnelBarcode::channelCodeChannels() const
{
    return d->settings.channelCodeChannels;
}

void VarnelBarcode::setChannelCodeChannels(int value)
{
    d->set(&ZintSettings::channelCodeChannels, qint32(value));
}

VarnelBarcode::ErrorCorrection VarnelBarcode::rmqrErrorCorrection() const
{
    return ErrorCorrection(d->settings.rmqrEccLevel);
}

// The enum's values are libzint's levels: Medium 2, High 4.
void VarnelBarcode::setRmqrErrorCorrection(ErrorCorrection level)
{
    d->set(&ZintSettings::rmqrEccLevel, qint32(level));
}

int VarnelBarcode::code11CheckDigits() const
{
    return code11Complement(d->settings.code11CheckDigit);
}

void VarnelBarcode::setCode11CheckDigits(int count)
{
    // The settings hold libzint's reversed count: two check digits are stored as 0, one as 1 and
    // none as 2. The getter applies the same function to undo it.
    d->set(&ZintSettings::code11CheckDigit, code11Complement(count));
}

bool VarnelBarcode::codabarCheckDigit() const
{
    return d->settings.codabarCheckDigit != 0;
}

void VarnelBarcode::setCodabarCheckDigit(bool add)
{
    d->set(&ZintSettings::codabarCheckDigit, qint32(add ? 1 : 0));
}

bool VarnelBarcode::boundaryBars() const
{
    return d->settings.boundaryBars;
}

void VarnelBarcode::setBoundaryBars(bool show)
{
    d->set(&ZintSettings::boundaryBars, show);
}

bool VarnelBarcode::isDotted() const
{
    return d->settings.dotted;
}

void VarnelBarcode::setDotted(bool dotted)
{
    d->set(&ZintSettings::dotted, dotted);
}

double VarnelBarcode::dotSize() const
{
    return d->settings.dotSize;
}

void VarnelBarcode::setDotSize(double size)
{
    // A non-finite size is ignored and the earlier one stays, unlike in the setters that fall back
    // to a minimum. The test has to come first, because std::clamp would pass NaN through. Finite
    // sizes are brought into range: 0 becomes 0.01 and 3 becomes 1.
    if (qIsFinite(size))
        d->set(&ZintSettings::dotSize, std::clamp(size, 0.01, 1.0));
}

VarnelBarcode::DataMode VarnelBarcode::dataMode() const
{
    // inputMode holds the mode together with flags such as ESCAPE_MODE, so the mask must take the
    // flags off before the comparison; with a flag left in, GS1 data would match no case and be
    // reported as text.
    switch (d->settings.inputMode & kInputModeMask) {
    case DATA_MODE:
        return DataMode::Bytes;
    case GS1_MODE:
        return DataMode::Gs1;
    default:
        return DataMode::Text;
    }
}

void VarnelBarcode::setGs1Data(const QString& elementString)
{
    // Takes the same path as setText() and differs in the mode alone, so text() gives the element
    // string back and dataMode() tells the two apart.
    d->unencodableText = unencodable(elementString);
    d->setContent(GS1_MODE, elementString.toUtf8());
}

bool VarnelBarcode::acceptsGs1Data(Symbology symbology)
{
    const SymbologyRow* row = rowOf(symbology);
    // True both for symbologies that read GS1 data on request and for those that always do; false
    // for a symbology without a row.
    return row && row->gs1 != Gs1Data::None;
}

bool VarnelBarcode::isGs1CheckEnabled() const
{
    return !(d->settings.inputMode & GS1NOCHECK_MODE);
}

void VarnelBarcode::setGs1CheckEnabled(bool enabled)
{
    // libzint's flag switches the check off, so the value is inverted here and again in the
    // getter.
    d->setInputFlag(GS1NOCHECK_MODE, !enabled);
}

bool VarnelBarcode::gs1GsSeparator() const
{
    return d->settings.gs1GsSeparator;
}

void VarnelBarcode::setGs1GsSeparator(bool enabled)
{
    d->set(&ZintSettings::gs1GsSeparator, enabled);
}

int VarnelBarcode::eci() const
{
    return d->settings.eci;
}

void VarnelBarcode::setEci(int eci)
{
    d->set(&ZintSettings::eci, qint32(eci));
}

void VarnelBarcode::setStructuredAppend(int index, int count, const QString& id)
{
    // Index and count are written straight to the settings and the id goes last through set(), so
    // all three are in place by the time set() runs. A setting added here belongs before that
    // call.
    d->settings.structuredAppendIndex = index;
    d->settings.structuredAppendCount = count;
    d->set(&ZintSettings::structuredAppendId, id.toUtf8());
}

int VarnelBarcode::structuredAppendIndex() const
{
    return d->settings.structuredAppendIndex;
}

int VarnelBarcode::structuredAppendCount() const
{
    return d->settings.structuredAppendCount;
}

QString VarnelBarcode::structuredAppendId() const
{
    return QString::fromUtf8(d->settings.structuredAppendId);
}

bool VarnelBarcode::isEscapeSequencesEnabled() const
{
    return d->settings.inputMode & ESCAPE_MODE;
}

void VarnelBarcode::setEscapeSequencesEnabled(bool enabled)
{
    d->setInputFlag(ESCAPE_MODE, enabled);
}

bool VarnelBarcode::isReaderInitialisation() const
{
    return d->settings.readerInit;
}

void VarnelBarcode::setReaderInitialisation(bool enabled)
{
    d->set(&ZintSettings::readerInit, enabled);
}

bool VarnelBarcode::isFastEncoding() const
{
    return d->settings.inputMode & FAST_MODE;
}

void VarnelBarcode::setFastEncoding(bool enabled)
{
    d->setInputFlag(FAST_MODE, enabled);
}

int VarnelBarcode::orientation() const
{
    return d->orientation;
}

void VarnelBarcode::setOrientation(int degrees)
{
    // An angle that is not a multiple of 90 is ignored and the earlier orientation stays.
    if (degrees % 90 != 0)
        return;
    // Brings the angle to 0, 90, 180 or 270. The remainder keeps the sign in C++, so 360 is added
    // before the second one: -90 gives -90, then 270, and stays 270, while 450 gives 90, then 450,
    // then 90.
    d->orientation = (degrees % 360 + 360) % 360;
    d->forgetPainting();
}

QSizeF VarnelBarcode::naturalSize(double moduleWidth) const
{
    // The private object measures the symbol upright, and turned() converts that to the space it
    // takes as oriented: 200 by 80 upright is 80 by 200 at 90 degrees.
    return d->turned(d->naturalSize(moduleWidth));
}

double VarnelBarcode::moduleWidthToFit(const QSizeF& size) const
{
    // Here the conversion is on the way in: the caller's area is as seen after turning, so it is
    // turned to match the upright symbol before the fit.
    return d->moduleWidthToFit(d->turned(size));
}

void VarnelBarcode::paint(QPainter* painter, const QRectF& rect) const
{
    // Every refusal comes before save() and the first fill, so a refused call leaves the painter
    // and its device untouched. canPaint() must stay first, since paintsWhole() is given the
    // painter.
    if (!canPaint(painter) || !isFiniteSize(rect.size()) || !std::isfinite(rect.left()) ||
        !std::isfinite(rect.top()) || rect.isEmpty() || !paintsWhole(painter, rect))
        return;
    painter->save();
    // The background covers the caller's whole rectangle, including what the fitted symbol leaves
    // free when the proportions differ.
    fillGuarded(painter, rect, d->backgroundBrush());
    // inFrame() passes the lambda the rectangle to paint in, so the fitting itself need not deal
    // with the orientation.
    d->inFrame(painter, rect, [&](const QRectF& frame) { d->paintFitted(painter, frame); });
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
    // Has to be a named object: it lives until the function returns and so covers the measuring
    // below, whereas a temporary would be gone at its own semicolon.
    const InMillimetres inMillimetres(*d);
    // Goes from millimetres to units for the measuring and back for the result, so the unit
    // cancels out: 100 modules of 0.5 mm come back as 50 mm.
    return d->turned(d->naturalSize(moduleWidthMM * unitsPerMM)) / unitsPerMM;
}

void VarnelBarcode::paintMM(QPainter* painter, const QPointF& topLeft, double moduleWidthMM) const
{
    if (!canPaint(painter) || !std::isfinite(topLeft.x()) || !std::isfinite(topLeft.y()) ||
        !painter->device())
        return;
    // Device pixels per painter unit along each axis, whatever the painter rotates.
    const QTransform& transform = painter->deviceTransform();
    // The length of the transformed unit vector, not m11 alone: for a painter scaled by 2 and
    // turned by 90 degrees, m11 is 0 and m12 is 2 or -2, and the length is still 2.
    const double acrossX = std::hypot(transform.m11(), transform.m12());
    const double acrossY = std::hypot(transform.m21(), transform.m22());
    const QPaintDevice* device = painter->device();
    // Chosen so that kUnitsPerInch units cover one inch of the device after the painter's own
    // scale. If that constant were 100, a 300 dpi device and a painter scale of 2 would give 1.5,
    // and 100 units would cover 100 * 1.5 * 2 = 300 pixels.
    const double scaleX = device->logicalDpiX() / (kUnitsPerInch * acrossX);
    const double scaleY = device->logicalDpiY() / (kUnitsPerInch * acrossY);
    // A transform that flattens an axis has length 0 and makes the division infinite or NaN; a
    // resolution of 0 makes the scale 0. Either way there is no size in millimetres to keep, and
    // nothing is painted.
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || !(scaleX > 0) || !(scaleY > 0))
        return;
    painter->save();
    // Moving before scaling keeps topLeft in the painter's own coordinates. The other way round, a
    // left of 10 with a scale of 1.5 would land at 15.
    painter->translate(topLeft);
    painter->scale(scaleX, scaleY);
    const InMillimetres inMillimetres(*d);
    // The origin is already at topLeft, so the symbol starts at (0, 0), and the module width is
    // converted to the units that the scale was set up for.
    d->paintAt(painter, QPointF(0, 0), moduleWidthMM * kUnitsPerInch / kMillimetresPerInch);
    painter->restore();
}

QSizeF VarnelBarcode::naturalSize(double moduleWidth, double dotsPerInch) const
{
    const double unitsPerMM = unitsPerMMAt(dotsPerInch);
    // Written as a negated comparison, so NaN would be refused too; a resolution that is not
    // usable has size 0 by 0.
    if (!(unitsPerMM > 0))
        return {0, 0};
    // Stays in force while the overload without a resolution does the measuring, so that lengths
    // given in millimetres, such as postal bar heights, come out at the caller's resolution. The
    // module width is in drawing units already and is passed on unchanged.
    const InMillimetres inMillimetres(*d, unitsPerMM);
    return naturalSize(moduleWidth);
}

void VarnelBarcode::paint(QPainter* painter, const QPointF& topLeft, double moduleWidth,
                          double dotsPerInch) const
{
    const double unitsPerMM = unitsPerMMAt(dotsPerInch);
    if (!(unitsPerMM > 0))
        return;
    // The same scope as in the measuring overload, so a symbol is painted at the size that
    // naturalSize() gives for the same resolution.
    const InMillimetres inMillimetres(*d, unitsPerMM);
    paint(painter, topLeft, moduleWidth);
}

QImage VarnelBarcode::toImage(const QSize& size) const
{
    QImage image = d->filledImage(size);
    // Tested before a painter is opened, because QPainter cannot paint on a null image; the caller
    // receives the null image as the sign of failure.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    d->inFrame(&painter, QRectF(QPointF(0, 0), QSizeF(size)),
               [&](const QRectF& frame) { d->paintFitted(&painter, frame); });
    return image;
}

QImage VarnelBarcode::toImage(double moduleWidth) const
{
    // The adjusted width replaces the parameter, so the measuring and the painting below use the
    // same one and the symbol matches the image made for it.
    moduleWidth = d->imageModuleWidth(moduleWidth);
    const QSizeF natural = d->turned(d->naturalSize(moduleWidth));
    // With no area to paint there is no image, and the caller gets a null one.
    if (natural.isEmpty())
        return {};
    // Rounded up so that a part of a pixel at the right or bottom edge is not cut off: a width of
    // 100.2 needs 101 pixels.
    const QSize size(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
    QImage image = d->filledImage(size);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // The frame is the exact natural size and not the rounded image size, and the symbol is
    // painted at the given module width instead of being fitted. The fraction gained by rounding
    // up therefore stays as background and does not stretch the modules.
    d->inFrame(&painter, QRectF(QPointF(0, 0), natural), [&](const QRectF& frame) {
        d->paintSymbol(&painter, frame.topLeft(), moduleWidth);
    });
    return image;
}
