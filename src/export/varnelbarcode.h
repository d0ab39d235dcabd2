// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNELBARCODE_H
#define VARNELBARCODE_H

#include "varnel_export.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class VarnelBarcodePrivate;

// One barcode of any symbology that varnel paints: its content and settings, and the painting of
// it with any QPainter (a widget, an image, a printer, a PDF or SVG generator) at a size the
// caller chooses.
//
// Sizes are in the painter's units (pixels of an image, points of a PDF page...), or, with the
// calls whose names end in MM, in millimetres on the device. The symbol's proportions are set in
// modules: a module is the narrowest bar or the side of one square of a matrix symbol, and every
// bar, row and quiet zone is a whole number of modules. The text font, textGap() and
// guardExtension() are in drawing units and do not scale with the module width; in millimetres a
// drawing unit is 1/96 inch, so the default text, 15 pixels high, is 15/96 inch high.
//
// Dark modules that touch are painted as one rectangle, so that viewers that antialias (PDF and
// SVG viewers, an antialiased painter) show no hairline seams between them.
//
// The barcode encodes its content when it is first needed after a change of content or settings
// (isValid(), errorText(), a size or a painting); painting it again, at any size, does not encode
// again. Copies are deep and independent; a barcode that was moved from may only be assigned to
// or destroyed.
//
// A barcode is not shared between threads, but it may live on any thread and paint into a QImage
// (or any paint device that may be used off the GUI thread) there, one thread at a time. Const
// calls encode when needed, so they count as use too.
class VARNEL_EXPORT VarnelBarcode
{
public:
    // Every symbology that varnel paints.
    enum class Symbology {
        Code2of5Standard,
        Interleaved2of5,
        Code2of5Iata,
        Code2of5DataLogic,
        Code2of5Industrial,
        Code39,
        Ean, // EAN-13 (12 digits), EAN-8 (7 digits) or an EAN-2/EAN-5 add-on alone
        Gs1_128,
        Code128,
        DataBarOmni,
        DataBarLimited,
        DataBarExpanded,
        Telepen,
        UpcA,
        UpcE,
        MsiPlessey,
        Pdf417,
        Pdf417Truncated,
        QrCode,
        Code128SubsetB,
        DataMatrix,
        Ean14,
        DataBarStacked,
        DataBarStackedOmni,
        DataBarExpandedStacked,
        MicroPdf417,
        Plessey,
        Aztec,
        MicroQrCode,
        Hibc128,
        Hibc39,
        HibcDataMatrix,
        HibcQrCode,
        HibcPdf417,
        HibcMicroPdf417,
        HibcAztec,
        AztecRunes,
        EanComposite,
        Gs1_128Composite,
        DataBarOmniComposite,
        DataBarLimitedComposite,
        DataBarExpandedComposite,
        UpcAComposite,
        UpcEComposite,
        DataBarStackedComposite,
        DataBarStackedOmniComposite,
        DataBarExpandedStackedComposite,
    };

    // Error-correction level of QR and Micro QR codes; Automatic lets the encoder choose.
    enum class ErrorCorrection { Automatic, Low, Medium, Quartile, High };

    // Which two-dimensional component a GS1 composite carries; Automatic picks the smallest.
    enum class CompositeComponent { Automatic, CcA, CcB, CcC };

    // Shape of a Data Matrix symbol: square or rectangular as fits best, square only, or
    // rectangular including the extended rectangular sizes.
    enum class DataMatrixShape { Automatic, Square, RectangularExtended };

    // Whether the modules are made a whole number of device pixels wide, with the symbol's corner
    // and every edge on a pixel edge, so that no module is a pixel wider than another. Automatic
    // does so on raster devices (QImage, QPixmap, widgets) and keeps the exact proportional
    // geometry on vector devices (PDF, SVG, printers); Always and Never decide for every device.
    // A module narrower than one device pixel keeps its exact width.
    enum class PixelSnapping { Automatic, Always, Never };

    // A barcode of the default symbology, Code 128, with no content: not valid until it has
    // content.
    VarnelBarcode();
    explicit VarnelBarcode(Symbology symbology, const QString& text = QString());
    VarnelBarcode(const VarnelBarcode& other);
    VarnelBarcode(VarnelBarcode&& other) noexcept;
    VarnelBarcode& operator=(const VarnelBarcode& other);
    VarnelBarcode& operator=(VarnelBarcode&& other) noexcept;
    ~VarnelBarcode();

    // Every symbology, in the order of the enum, and its name for a user interface (for example
    // "Code 128", "QR Code"). An unknown value has an empty name.
    static QList<Symbology> symbologies();
    static QString displayName(Symbology symbology);

    // The symbology. Setting a value outside the enum leaves the barcode invalid.
    Symbology symbology() const;
    void setSymbology(Symbology symbology);

    // The content as text, encoded as UTF-8 (the default), or as raw bytes encoded unchanged.
    // text() answers the content decoded as UTF-8, data() the bytes.
    QString text() const;
    void setText(const QString& text);
    QByteArray data() const;
    void setData(const QByteArray& data);

    // The linear component of a GS1 composite (the digits of its EAN, UPC or DataBar part, or the
    // GS1 data of its GS1-128 part); text() or data() then hold the two-dimensional component.
    // Empty by default; other symbologies ignore it.
    QString primaryMessage() const;
    void setPrimaryMessage(const QString& message);

    // Whether the content can be painted in the current symbology and settings, and when not,
    // why: the encoder's message, or varnel's own (for example for an EAN of the wrong length).
    // errorText() is empty for a valid barcode.
    bool isValid() const;
    QString errorText() const;

    // Colour of bars, modules and text (default black) and of the background that painting
    // fills first (default white; Qt::transparent fills nothing).
    QColor foregroundColor() const;
    void setForegroundColor(const QColor& color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);

    // The human-readable line of linear, EAN, UPC and DataBar symbols: whether it is shown
    // (default true), its font (default Arial at 15 pixels) and its gap below the bars (default
    // 0), in drawing units.
    bool showText() const;
    void setShowText(bool show);
    QFont textFont() const;
    void setTextFont(const QFont& font);
    double textGap() const;
    void setTextGap(double gap);

    // The standard quiet zone of the symbology around the symbol: on by default. Sizes include
    // it when on; off, the sizes and the painting are exactly the symbol's.
    bool isQuietZoneEnabled() const;
    void setQuietZoneEnabled(bool enabled);

    // Pixel snapping, Automatic by default.
    PixelSnapping pixelSnapping() const;
    void setPixelSnapping(PixelSnapping snapping);

    // Height of the bars of linear, EAN, UPC and DataBar symbols and of the linear part of a
    // composite, in modules (default 50). Values that are not finite or below 1 count as 1.
    double barHeight() const;
    void setBarHeight(double modules);

    // EAN and UPC: how much longer the guard bars are than the others when no text is shown, in
    // drawing units (default 10), and whether the '<' and '>' quiet-zone marks are drawn (default
    // false).
    double guardExtension() const;
    void setGuardExtension(double extension);
    bool showQuietZoneMarks() const;
    void setShowQuietZoneMarks(bool show);

    // Height of a row of the PDF417 family, in modules (default 3).
    int rowHeightRatio() const;
    void setRowHeightRatio(int modules);

    // PDF417 family: data columns (0, the default, lets the encoder choose; up to 30) and
    // security level (0 to 8, default 0).
    int pdf417Columns() const;
    void setPdf417Columns(int columns);
    int pdf417SecurityLevel() const;
    void setPdf417SecurityLevel(int level);

    // QR code (HIBC QR too): version 1 to 40, 0 (the default) for the smallest that holds the
    // content; error correction, default Low.
    int qrVersion() const;
    void setQrVersion(int version);
    ErrorCorrection qrErrorCorrection() const;
    void setQrErrorCorrection(ErrorCorrection level);

    // Micro QR code: version M1 to M4 as 1 to 4, 0 (the default) for the smallest; error
    // correction (High is refused by the encoder), default Automatic.
    int microQrVersion() const;
    void setMicroQrVersion(int version);
    ErrorCorrection microQrErrorCorrection() const;
    void setMicroQrErrorCorrection(ErrorCorrection level);

    // Aztec code (HIBC Aztec too): error-correction level 1 to 4 (10%, 23%, 36%, 50% of the
    // symbol) and size 1 to 36; 0, the default of both, lets the encoder choose.
    int aztecErrorCorrection() const;
    void setAztecErrorCorrection(int level);
    int aztecSize() const;
    void setAztecSize(int size);

    // Data Matrix: size 1 to 48 in the encoder's numbering, 0 (the default) for the smallest; and
    // the shape, default Automatic.
    int dataMatrixSize() const;
    void setDataMatrixSize(int size);
    DataMatrixShape dataMatrixShape() const;
    void setDataMatrixShape(DataMatrixShape shape);

    // GS1 composites: the two-dimensional component (default Automatic), the height of its rows
    // and of the separator rows in modules (defaults 3 and 1).
    CompositeComponent compositeComponent() const;
    void setCompositeComponent(CompositeComponent component);
    int compositeRowRatio() const;
    void setCompositeRowRatio(int modules);
    int separatorRatio() const;
    void setSeparatorRatio(int modules);

    // DataBar Expanded Stacked and its composite: segment pairs per row, 1 to 11, 0 (the
    // default) for the encoder's choice.
    int dataBarColumns() const;
    void setDataBarColumns(int columns);

    // Code 39: whether a modulo-43 check digit is added (default false).
    bool code39CheckDigit() const;
    void setCode39CheckDigit(bool add);

    // MSI Plessey check digits in the encoder's numbering: 0 none (the default), 1 modulo 10,
    // 2 modulo 10 twice, 3 modulo 11, 4 modulo 11 and 10; 5 and 6 the same with the NCR
    // weighting of modulo 11.
    int msiCheckDigit() const;
    void setMsiCheckDigit(int mode);

    // Size of the symbol, with its text and (when on) its quiet zone, painted at moduleWidth
    // drawing units a module. Empty for an invalid barcode and for a module width that is not
    // finite, not positive or so large that the size leaves Qt's reach.
    QSizeF naturalSize(double moduleWidth) const;

    // The largest module width at which naturalSize() fits within size; 0 when nothing fits
    // (the text alone is larger, the size is empty or not finite) or the barcode is invalid.
    double moduleWidthToFit(const QSizeF& size) const;

    // Fills rect with the background colour, then paints the symbol at moduleWidthToFit() of the
    // rectangle's size, centred in it; with pixel snapping, at the largest whole number of device
    // pixels a module that fits. Nothing is painted outside rect; when the symbol does not
    // fit or the barcode is invalid only the background is painted. A null or inactive painter,
    // or a rectangle that is empty or not finite, paints nothing. The painter's state is kept.
    void paint(QPainter* painter, const QRectF& rect) const;

    // Fills the natural size at moduleWidth with the background colour, its top-left corner at
    // topLeft, and paints the symbol in it. With pixel snapping the module width is first rounded
    // to the nearest whole number of device pixels and topLeft moved to the nearest pixel edge.
    // An invalid barcode or a module width that naturalSize() answers empty for paints nothing.
    void paint(QPainter* painter, const QPointF& topLeft, double moduleWidth) const;

    // Size in millimetres of the symbol, with its text and (when on) its quiet zone, painted at
    // moduleWidthMM millimetres a module; empty as naturalSize() is.
    QSizeF naturalSizeMM(double moduleWidthMM) const;

    // As paint(painter, topLeft, moduleWidth), at moduleWidthMM millimetres a module on the
    // painter's device: the millimetres are turned into device pixels with the device's logical
    // resolution (QPaintDevice::logicalDpiX() and logicalDpiY()) and into painter units with the
    // painter's transform. topLeft is in painter units. On a QPdfWriter or QPrinter of any
    // resolution, a QSvgGenerator or a QImage whose dots per metre are set, the painted symbol
    // measures naturalSizeMM(); with pixel snapping its modules are rounded to whole device
    // pixels, at most half a pixel from moduleWidthMM.
    void paintMM(QPainter* painter, const QPointF& topLeft, double moduleWidthMM) const;

    // The barcode painted as paint(painter, rect) paints it into an image of the given size
    // (format ARGB32 premultiplied) wholly filled with the background colour, transparent when
    // that is transparent. A null image for an empty size or one of more than 32767 pixels a
    // side (Qt paints no further) or 2^26 pixels.
    QImage toImage(const QSize& size) const;

    // The barcode painted at moduleWidth pixels a module (rounded to whole pixels unless pixel
    // snapping is Never) into an image of its natural size, rounded up to whole pixels. A null
    // image when the barcode is invalid or the size is empty or beyond the limits above.
    QImage toImage(double moduleWidth) const;

private:
    friend struct VarnelBarcodeInternal;
    std::unique_ptr<VarnelBarcodePrivate> d;
};

#endif
