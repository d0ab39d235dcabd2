// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"

// Plain reads and writes of one field each: none of them encodes or fits.

int ZintWrapper::symbology() const
{
    return settings.symbology;
}

void ZintWrapper::setSymbology(int value)
{
    settings.symbology = value;
}

int ZintWrapper::inputMode() const
{
    return settings.inputMode;
}

void ZintWrapper::setInputMode(int value)
{
    settings.inputMode = value;
}

double ZintWrapper::moduleWidth() const
{
    return settings.moduleWidth;
}

// A value set here lasts until the next fitToArea that encodes, which overwrites it together with
// barHeight. A family without a fit gets 0 for both, and a failed encode leaves both as they were.
void ZintWrapper::setModuleWidth(const double& value)
{
    settings.moduleWidth = value;
}

double ZintWrapper::barHeight() const
{
    return settings.barHeight;
}

// Independent of moduleWidth here, though a fit ties the two for some families: square modules get
// one number for both, and PDF417 gets moduleWidth times rowHeightRatio, so a module of 2 with a
// ratio of 3 gives 6.
void ZintWrapper::setBarHeight(const double& value)
{
    settings.barHeight = value;
}

QFont ZintWrapper::textFont() const
{
    return settings.textFont;
}

// Shares its field with setFont, so whichever of the two is called last decides what both textFont
// and font return.
void ZintWrapper::setTextFont(const QFont& value)
{
    settings.textFont = value;
}

QByteArray ZintWrapper::primaryMessage() const
{
    return settings.primaryMessage;
}

// For an EAN composite this, not data, is what the length rule measures: eanCompositeFailure wants
// 7 characters for Ean8 and 12 for Ean13.
void ZintWrapper::setPrimaryMessage(const QByteArray& value)
{
    settings.primaryMessage = value;
}

// QByteArray is implicitly shared, so returning by value is cheap, and a caller that writes to its
// copy leaves the setting alone.
QByteArray ZintWrapper::data() const
{
    return settings.data;
}

// A zero byte is stored like any other, but dataCheckDigit and eanCharacterCount stop at the first
// one. A null array is accepted too: dataCheckDigit then has no digits, prepends a single 0 and
// returns "0".
void ZintWrapper::setData(const QByteArray& value)
{
    settings.data = value;
}

QColor ZintWrapper::foregroundColor() const
{
    return settings.foregroundColor;
}

// Leaves foregroundBrush alone, which is what paintMatrix fills the dark modules with;
// setForegroundBrush changes that.
void ZintWrapper::setForegroundColor(const QColor& value)
{
    settings.foregroundColor = value;
}

QColor ZintWrapper::backgroundColor() const
{
    return settings.backgroundColor;
}

void ZintWrapper::setBackgroundColor(const QColor& value)
{
    settings.backgroundColor = value;
}

bool ZintWrapper::showText() const
{
    return settings.showText;
}

// With this off, paintExtent leaves the text's width and height out of its bound.
void ZintWrapper::setShowText(bool value)
{
    settings.showText = value;
}

double ZintWrapper::textGap() const
{
    return settings.textGap;
}

// The sign is not checked: paintExtent counts the gap by its magnitude, so a negative gap enlarges
// the bound just as a positive one does.
void ZintWrapper::setTextGap(const double& value)
{
    settings.textGap = value;
}

int ZintWrapper::eanVariant() const
{
    return settings.eanVariant;
}

// Stored without a range check. For the Ean family, eanFailure turns numbers outside 0 to 3 into a
// message; an EAN composite takes only Ean8 and Ean13, so an add-on variant that suits the first
// is refused by the second.
void ZintWrapper::setEanVariant(const int& value)
{
    settings.eanVariant = value;
}

double ZintWrapper::guardExtension() const
{
    return settings.guardExtension;
}

void ZintWrapper::setGuardExtension(double value)
{
    settings.guardExtension = value;
}

bool ZintWrapper::showQuietZoneMarks() const
{
    return settings.showQuietZoneMarks;
}

void ZintWrapper::setShowQuietZoneMarks(bool value)
{
    settings.showQuietZoneMarks = value;
}

int ZintWrapper::rowHeightRatio() const
{
    return settings.rowHeightRatio;
}

// Resizes nothing by itself: for PDF417 the ratio reaches barHeight only when the next fit
// multiplies it by the module width.
void ZintWrapper::setRowHeightRatio(int value)
{
    settings.rowHeightRatio = value;
}

int ZintWrapper::pdf417Columns() const
{
    return settings.pdf417Columns;
}

void ZintWrapper::setPdf417Columns(int value)
{
    settings.pdf417Columns = value;
}

int ZintWrapper::pdf417SecurityLevel() const
{
    return settings.pdf417SecurityLevel;
}

void ZintWrapper::setPdf417SecurityLevel(int value)
{
    settings.pdf417SecurityLevel = value;
}

int ZintWrapper::microQrVersion() const
{
    return settings.microQrVersion;
}

void ZintWrapper::setMicroQrVersion(int value)
{
    settings.microQrVersion = value;
}

int ZintWrapper::microQrEccLevel() const
{
    return settings.microQrEccLevel;
}

void ZintWrapper::setMicroQrEccLevel(int value)
{
    settings.microQrEccLevel = value;
}

int ZintWrapper::qrVersion() const
{
    return settings.qrVersion;
}

void ZintWrapper::setQrVersion(int value)
{
    settings.qrVersion = value;
}

int ZintWrapper::qrEccLevel() const
{
    return settings.qrEccLevel;
}

void ZintWrapper::setQrEccLevel(int value)
{
    settings.qrEccLevel = value;
}

int ZintWrapper::aztecEccLevel() const
{
    return settings.aztecEccLevel;
}

void ZintWrapper::setAztecEccLevel(int value)
{
    settings.aztecEccLevel = value;
}

int ZintWrapper::aztecSize() const
{
    return settings.aztecSize;
}

void ZintWrapper::setAztecSize(int value)
{
    settings.aztecSize = value;
}

int ZintWrapper::dataMatrixSize() const
{
    return settings.dataMatrixSize;
}

void ZintWrapper::setDataMatrixSize(int value)
{
    settings.dataMatrixSize = value;
}

int ZintWrapper::dataMatrixShape() const
{
    return settings.dataMatrixShape;
}

void ZintWrapper::setDataMatrixShape(int value)
{
    settings.dataMatrixShape = value;
}

bool ZintWrapper::spareFlag() const
{
    return settings.spareFlag;
}

void ZintWrapper::setSpareFlag(bool value)
{
    settings.spareFlag = value;
}

int ZintWrapper::compositeType() const
{
    return settings.compositeType;
}

void ZintWrapper::setCompositeType(int value)
{
    settings.compositeType = value;
}

int ZintWrapper::compositeRowRatio() const
{
    return settings.compositeRowRatio;
}

// Has no range check. paintExtent widens this and the other two ratios to 64 bits before taking
// the magnitude, as the most negative int has no positive counterpart in 32 bits.
void ZintWrapper::setCompositeRowRatio(int value)
{
    settings.compositeRowRatio = value;
}

int ZintWrapper::separatorRatio() const
{
    return settings.separatorRatio;
}

void ZintWrapper::setSeparatorRatio(int value)
{
    settings.separatorRatio = value;
}

int ZintWrapper::databarColumns() const
{
    return settings.databarColumns;
}

void ZintWrapper::setDatabarColumns(int value)
{
    settings.databarColumns = value;
}

int ZintWrapper::code39CheckDigit() const
{
    return settings.code39CheckDigit;
}

void ZintWrapper::setCode39CheckDigit(int value)
{
    settings.code39CheckDigit = value;
}

int ZintWrapper::msiCheckDigit() const
{
    return settings.msiCheckDigit;
}

void ZintWrapper::setMsiCheckDigit(int value)
{
    settings.msiCheckDigit = value;
}

int ZintWrapper::eci() const
{
    return settings.eci;
}

void ZintWrapper::setEci(int value)
{
    settings.eci = value;
}

int ZintWrapper::structuredAppendIndex() const
{
    return settings.structuredAppendIndex;
}

void ZintWrapper::setStructuredAppendIndex(int value)
{
    settings.structuredAppendIndex = value;
}

int ZintWrapper::structuredAppendCount() const
{
    return settings.structuredAppendCount;
}

void ZintWrapper::setStructuredAppendCount(int value)
{
    settings.structuredAppendCount = value;
}

QByteArray ZintWrapper::structuredAppendId() const
{
    return settings.structuredAppendId;
}

void ZintWrapper::setStructuredAppendId(const QByteArray& value)
{
    settings.structuredAppendId = value;
}

bool ZintWrapper::readerInit() const
{
    return settings.readerInit;
}

void ZintWrapper::setReaderInit(bool value)
{
    settings.readerInit = value;
}

bool ZintWrapper::gs1GsSeparator() const
{
    return settings.gs1GsSeparator;
}

void ZintWrapper::setGs1GsSeparator(bool value)
{
    settings.gs1GsSeparator = value;
}

QFont ZintWrapper::font() const
{
    return settings.textFont;
}

void ZintWrapper::setFont(const QFont& value)
{
    settings.textFont = value;
}

// The setters above write only into settings and leave this flag as it is. It lies outside
// settings, so currentSettings and applySettings do not carry it either.
void ZintWrapper::setNeedsEncode(bool value)
{
    needsEncode = value;
}

// Held beside settings, so a later applySettings keeps this brush whatever foregroundColor the new
// settings bring.
void ZintWrapper::setForegroundBrush(const QBrush& brush)
{
    foregroundBrush = brush;
}

void ZintWrapper::setBackgroundBrush(const QBrush& brush)
{
    backgroundBrush = brush;
}

// A snapshot by value: editing it changes nothing here until it goes back through applySettings.
// It includes the moduleWidth and barHeight that the last fit wrote.
ZintSettings ZintWrapper::currentSettings() const
{
    return settings;
}

// Replaces all settings at once, so fitted sizes give way to the moduleWidth and barHeight in
// value; fit again afterwards if the symbol must suit an area.
void ZintWrapper::applySettings(ZintSettings value)
{
    settings = std::move(value);
}

// The answer is the family's, not this symbol's: it stays true with showText off or no text to
// show. Linear and Isbn give true, Pdf417 and Matrix false.
bool ZintWrapper::hasHumanReadableText() const
{
    // Reads the symbol last encoded; before the first encode there is none, and no text line.
    return symbol && encodedFamily().hasTextLine;
}
