// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNELBARCODE_H
#define VARNELBARCODE_H

#include "varnel_export.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class VarnelBarcodePrivate;

/*!
    \class VarnelBarcode
    \brief The VarnelBarcode class holds one barcode, its content and settings, and paints it
    with any QPainter.

    A VarnelBarcode is any symbology that varnel paints; it paints with any QPainter (a widget,
    an image, a printer, a PDF or SVG generator) at a size the caller chooses.

    Sizes are in the painter's units (pixels of an image, points of a PDF page...), or, with the
    calls whose names end in MM, in millimetres on the device. The symbol's proportions are set
    in modules: a module is the narrowest bar or the side of one square of a matrix symbol. The
    width of every bar and space, the height of every row of a stacked or matrix symbol and every
    quiet zone are whole numbers of modules; the bar height of linear symbols (barHeight()) is in
    modules too, but need not be whole. The text font, textGap() and guardExtension() are in
    drawing units and do not scale with the module width; in millimetres a drawing unit is
    1/96 inch, so the default text, 15 pixels high, is 15/96 inch high.

    Dark modules that touch along a row are painted as one rectangle, and such runs of the same
    extent in touching rows are joined into one, so that viewers that antialias (PDF and SVG
    viewers, an antialiased painter) show no hairline seams within them. A painter that rotates
    by other than quarter turns or shears gets every module on its own.

    The barcode encodes its content when it is first needed after a change of content or
    settings (isValid(), errorText(), a size or a painting); painting it again, at any size, does
    not encode again.

    Copies are deep and independent. A barcode that was moved from may only be assigned to or
    destroyed.

    A barcode is not shared between threads, but it may live on any thread and paint into a
    QImage (or any paint device that may be used off the GUI thread) there, one thread at a time.
    Const calls encode when needed, so they count as use too.

    \sa Varnel
*/
class VARNEL_EXPORT VarnelBarcode
{
    // The meta-object names the enums, as QML and QMetaEnum show them.
    Q_GADGET

public:
    /*!
        \enum VarnelBarcode::Symbology

        Every symbology that varnel paints. symbologies() lists them in this order and
        displayName() gives the name shown here in quotes.

        \value Code2of5Standard "Code 2 of 5 Standard".
        \value Interleaved2of5 "Interleaved 2 of 5".
        \value Code2of5Iata "Code 2 of 5 IATA".
        \value Code2of5DataLogic "Code 2 of 5 Data Logic".
        \value Code2of5Industrial "Code 2 of 5 Industrial".
        \value Code39 "Code 39"; see setCode39CheckDigit().
        \value Ean "EAN": EAN-13 (12 digits, or 13 with the check digit), EAN-8 (7 digits, or 8
               with the check digit) or an EAN-2/EAN-5 add-on alone (up to 2 or up to 5
               digits), chosen by the length of the content. Other lengths, and a wrong check
               digit, leave the barcode invalid.
        \value Gs1_128 "GS1-128".
        \value Code128 "Code 128", the default.
        \value DataBarOmni "GS1 DataBar Omnidirectional".
        \value DataBarLimited "GS1 DataBar Limited".
        \value DataBarExpanded "GS1 DataBar Expanded".
        \value Telepen "Telepen".
        \value UpcA "UPC-A": 11 digits, or 12 with the check digit.
        \value UpcE "UPC-E": the number system and 6 digits, or 8 digits with the check digit.
        \value MsiPlessey "MSI Plessey"; see setMsiCheckDigit().
        \value Pdf417 "PDF417".
        \value Pdf417Truncated "PDF417 Truncated".
        \value QrCode "QR Code".
        \value Code128SubsetB "Code 128 (Subset B)".
        \value DataMatrix "Data Matrix".
        \value Ean14 "EAN-14".
        \value DataBarStacked "GS1 DataBar Stacked".
        \value DataBarStackedOmni "GS1 DataBar Stacked Omnidirectional".
        \value DataBarExpandedStacked "GS1 DataBar Expanded Stacked".
        \value MicroPdf417 "MicroPDF417".
        \value Plessey "UK Plessey".
        \value Aztec "Aztec Code".
        \value MicroQrCode "Micro QR Code".
        \value Hibc128 "HIBC Code 128".
        \value Hibc39 "HIBC Code 39".
        \value HibcDataMatrix "HIBC Data Matrix".
        \value HibcQrCode "HIBC QR Code".
        \value HibcPdf417 "HIBC PDF417".
        \value HibcMicroPdf417 "HIBC MicroPDF417".
        \value HibcAztec "HIBC Aztec Code".
        \value AztecRunes "Aztec Runes".
        \value EanComposite "EAN Composite": an EAN-13 or EAN-8 with a two-dimensional
               component.
        \value Gs1_128Composite "GS1-128 Composite".
        \value DataBarOmniComposite "GS1 DataBar Omnidirectional Composite".
        \value DataBarLimitedComposite "GS1 DataBar Limited Composite".
        \value DataBarExpandedComposite "GS1 DataBar Expanded Composite".
        \value UpcAComposite "UPC-A Composite".
        \value UpcEComposite "UPC-E Composite".
        \value DataBarStackedComposite "GS1 DataBar Stacked Composite".
        \value DataBarStackedOmniComposite "GS1 DataBar Stacked Omnidirectional Composite".
        \value DataBarExpandedStackedComposite "GS1 DataBar Expanded Stacked Composite".
        \value Code11 "Code 11", with two check digits.
        \value Code39Extended "Extended Code 39": all of ASCII in Code 39; see
               setCode39CheckDigit().
        \value Codabar "Codabar": the data starts and ends with one of A, B, C or D.
        \value DeutschePostLeitcode "Deutsche Post Leitcode": 13 digits, an Interleaved 2 of 5
               with its check digit.
        \value DeutschePostIdentcode "Deutsche Post Identcode": 11 digits, likewise.
        \value Code93 "Code 93".
        \value Flattermarken "Flattermarken": digits as marks, for sorting print.
        \value Fim "FIM": the USPS Facing Identification Mark A, B, C, D or E.
        \value Logmars "LOGMARS": Code 39 of the US armed forces; see setCode39CheckDigit().
        \value Pharmacode "Pharmacode": a number from 3 to 131070.
        \value Pzn "PZN": the 6 or 7 digits of a German Pharmazentralnummer.
        \value Vin "VIN": a 17-character vehicle identification number.
        \value Nve18 "NVE-18": the 17 digits of an SSCC as GS1-128.
        \value KoreaPost "Korea Post": a 6-digit postcode.
        \value TelepenNumeric "Telepen Numeric".
        \value Dpd "DPD": the 28 characters of a DPD parcel label.
        \value Code32 "Code 32": the 8 digits of an Italian pharmacode.
        \value ChannelCode "Channel Code": a number of up to 7 digits.
        \value Bc412 "BC412": 7 to 18 digits and capital letters.
        \value HanXin "Han Xin".
        \value CodeOne "Code One".
        \value GridMatrix "Grid Matrix".
        \value Upnqr "UPNQR": the QR code of Slovenian payment slips.
        \value Rmqr "rMQR": rectangular Micro QR.
        \value Postnet "POSTNET": the US postal code of 5, 9 or 11 digits in tall and short bars.
        \value Planet "PLANET": the US tracking code of 11 or 13 digits, likewise.
        \value Cepnet "CEPNet": the 8 digits of a Brazilian postcode, likewise.
        \value AustraliaPost "Australia Post Standard Customer": a 4-state code of 8 digits
               and an optional customer field.
        \value AustraliaPostReplyPaid "Australia Post Reply Paid": 8 digits.
        \value AustraliaPostRouting "Australia Post Routing": 8 digits.
        \value AustraliaPostRedirection "Australia Post Redirection": 8 digits.
        \value RoyalMail4State "Royal Mail 4-State Customer Code": a UK postcode and
               delivery point.
        \value Mailmark "Royal Mail Mailmark": a 4-state code of 22 or 26 characters.
        \value Kix "KIX": the Dutch postal 4-state code.
        \value JapanPost "Japan Post": a postcode and address number.
        \value UspsIntelligentMail "USPS Intelligent Mail": a tracking code of 20 digits and a
               routing code of up to 11, joined by a '-'.
        \value Daft "DAFT": the letters D, A, F and T as descender, ascender, full and tracker
               bars.
        \value PharmacodeTwoTrack "Pharmacode Two-Track": a number from 4 to 64570080.

        \value Code16K "Code 16K": rows of Code 128 between boundary bars.
        \value Code49 "Code 49": rows between boundary bars.
        \value CodablockF "Codablock-F": rows of Code 128 between boundary bars.
        \value HibcCodablockF "HIBC Codablock-F".
        \value Itf14 "ITF-14": 13 digits and a check digit in Interleaved 2 of 5, in a box of
               bearer bars that holds its quiet zones; setQuietZoneEnabled() does not change it.

        \value MaxiCode "MaxiCode": hexagons around a bullseye, in mode 4 unless
               primaryMessage() holds a structured carrier message, for modes 2 and 3.

        \value DotCode "DotCode": round dots on the module grid.
        \value Ultracode "Ultracode": modules in cyan, blue, magenta, red, yellow, green and
               black on white; its black modules take the foreground colour and its white ones
               are the background, which should stay white.

        \value Isbn "ISBN": an ISBN of 13 digits (978 or 979 first), 10 or 9, with its check
               digit, as an EAN-13.

        The postal codes paint their bars at the heights of their standards. Painted in
        millimetres (paintMM(), naturalSizeMM(), and paint() and naturalSize() told a device's
        dots per inch), the bars are the standard's millimetres high whatever the module width:
       POSTNET, PLANET and CEPNet 3.175 mm tall and 1.27 mm short bars; USPS Intelligent Mail 3.683
       mm full bars, 2.451 mm ascenders and descenders and 1.219 mm trackers; the Australia Post
       codes 5 mm, 3.15 mm and 1.3 mm; Royal Mail 4-State, Mailmark and KIX 5.1 mm, 3.2 mm and 1.3
       mm; Japan Post 3.6 mm, 2.4 mm and 1.2 mm; Pharmacode Two-Track 8 mm, 4 mm a track. Painted in
       drawing units (paint(), naturalSize()), they keep the standard's proportions to the module
       width: as high in modules as the standard's bars at its own module width. DAFT, which has no
       standard, is 8 modules high with a 2 module tracker either way. The quiet zones stay whole
       modules. barHeight() does not apply to postal codes, nor to the rows of Code 16K, Code 49 and
        Codablock-F.

        The values from Code11 on follow the first 47 in the order they were added, so that the
        values of the first 47 stay as they were.

        A composite carries its linear component in primaryMessage() and its two-dimensional
        component in text() or data().

        \sa symbologies(), displayName(), setSymbology()
    */
    enum class Symbology {
        Code2of5Standard,
        Interleaved2of5,
        Code2of5Iata,
        Code2of5DataLogic,
        Code2of5Industrial,
        Code39,
        Ean,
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
        Code11,
        Code39Extended,
        Codabar,
        DeutschePostLeitcode,
        DeutschePostIdentcode,
        Code93,
        Flattermarken,
        Fim,
        Logmars,
        Pharmacode,
        Pzn,
        Vin,
        Nve18,
        KoreaPost,
        TelepenNumeric,
        Dpd,
        Code32,
        ChannelCode,
        Bc412,
        HanXin,
        CodeOne,
        GridMatrix,
        Upnqr,
        Rmqr,
        Postnet,
        Planet,
        Cepnet,
        AustraliaPost,
        AustraliaPostReplyPaid,
        AustraliaPostRouting,
        AustraliaPostRedirection,
        RoyalMail4State,
        Mailmark,
        Kix,
        JapanPost,
        UspsIntelligentMail,
        Daft,
        PharmacodeTwoTrack,
        Code16K,
        Code49,
        CodablockF,
        HibcCodablockF,
        Itf14,
        MaxiCode,
        DotCode,
        Ultracode,
        Isbn,
    };

    /*!
        \enum VarnelBarcode::ErrorCorrection

        The error-correction level of QR, Micro QR and rMQR codes.

        \value Automatic The encoder chooses.
        \value Low Level L.
        \value Medium Level M.
        \value Quartile Level Q.
        \value High Level H; Micro QR codes do not have it, and the encoder refuses it for them.

        \sa setQrErrorCorrection(), setMicroQrErrorCorrection(), setRmqrErrorCorrection()
    */
    enum class ErrorCorrection { Automatic, Low, Medium, Quartile, High };

    /*!
        \enum VarnelBarcode::CompositeComponent

        Which two-dimensional component a GS1 composite carries.

        \value Automatic The smallest component that holds the content.
        \value CcA CC-A.
        \value CcB CC-B.
        \value CcC CC-C, which the encoder accepts only with a GS1-128 linear component.

        \sa setCompositeComponent()
    */
    enum class CompositeComponent { Automatic, CcA, CcB, CcC };

    /*!
        \enum VarnelBarcode::DataMatrixShape

        The shape of a Data Matrix symbol whose size the encoder chooses.

        \value Automatic Square or rectangular, whichever fits best.
        \value Square Square sizes only.
        \value RectangularExtended As Automatic, with the extended rectangular sizes included.

        \sa setDataMatrixShape(), setDataMatrixSize()
    */
    enum class DataMatrixShape { Automatic, Square, RectangularExtended };

    /*!
        \enum VarnelBarcode::PixelSnapping

        Whether the modules are made a whole number of device pixels wide, with the symbol's
        corner and every edge on a pixel edge, so that no module is a pixel wider than another.

        \value Automatic Snaps on raster devices (QImage, QPixmap, widgets) and keeps the exact
               proportional geometry on vector devices (PDF, SVG, printers).
        \value Always Snaps on every device.
        \value Never Keeps the exact proportional geometry on every device.

        A module that would round to less than one device pixel keeps its exact width: when the
        symbol is fitted to a rectangle, a module narrower than one pixel; when it is painted at
        a given module width, one narrower than half a pixel. A painter that rotates by other
        than quarter turns or shears keeps the exact geometry too, as no module can lie on
        pixel edges there.

        \sa setPixelSnapping()
    */
    enum class PixelSnapping { Automatic, Always, Never };

    Q_ENUM(Symbology)
    Q_ENUM(ErrorCorrection)
    Q_ENUM(CompositeComponent)
    Q_ENUM(DataMatrixShape)
    Q_ENUM(PixelSnapping)

    /*!
        Constructs a barcode of the default symbology, Code 128, with no content: it is not
        valid until it has content.
    */
    VarnelBarcode();

    /*!
        Constructs a barcode of \a symbology whose content is \a text, encoded as UTF-8.

        \sa setSymbology(), setText()
    */
    explicit VarnelBarcode(Symbology symbology, const QString& text = QString());

    /*!
        Constructs a deep, independent copy of \a other, with all its content and settings.
    */
    VarnelBarcode(const VarnelBarcode& other);

    /*!
        Constructs a barcode that takes over the content and settings of \a other. \a other may
        then only be assigned to or destroyed.
    */
    VarnelBarcode(VarnelBarcode&& other) noexcept;

    /*!
        Makes this barcode a deep, independent copy of \a other and returns a reference to it.
    */
    VarnelBarcode& operator=(const VarnelBarcode& other);

    /*!
        Takes over the content and settings of \a other and returns a reference to this
        barcode. \a other may then only be assigned to or destroyed.
    */
    VarnelBarcode& operator=(VarnelBarcode&& other) noexcept;

    /*!
        Destroys the barcode.
    */
    ~VarnelBarcode();

    /*!
        Returns every symbology, in the order of the enum.

        \sa displayName()
    */
    static QList<Symbology> symbologies();

    /*!
        Returns the name of \a symbology for a user interface, for example "Code 128" or
        "QR Code". A value outside the enum has an empty name.

        \sa symbologies()
    */
    static QString displayName(Symbology symbology);

    /*!
        The symbology, Code 128 by default. Setting \a symbology to a value outside the enum
        leaves the barcode invalid.

        \sa isValid()
    */
    Symbology symbology() const;
    void setSymbology(Symbology symbology);

    /*!
        The content, empty by default.

        setText() sets the content to \a text, encoded as UTF-8; setData() sets it to the raw
        bytes \a data, which are encoded unchanged. text() returns the content decoded as UTF-8,
        data() its bytes; NUL characters are kept in both.

        A \a text that UTF-8 cannot encode, one with a lone surrogate, is not encoded with a
        character replaced: text() returns it as given and the barcode is invalid. Data of 2^31
        bytes or more, which the encoder cannot take, leaves the barcode invalid too.

        \sa primaryMessage()
    */
    QString text() const;
    void setText(const QString& text);
    QByteArray data() const;
    void setData(const QByteArray& data);

    /*!
        The linear component of a GS1 composite, empty by default: the digits of its EAN, UPC,
        DataBar Omnidirectional, Stacked or Limited part, or the GS1 data of its GS1-128 or
        DataBar Expanded part. text() or data() then hold the two-dimensional component. Other
        symbologies ignore \a message.

        The encoder reads the message up to a NUL character, so a \a message that holds one
        leaves the barcode invalid, as does one with a lone surrogate; primaryMessage() returns
        it as given.

        \sa setCompositeComponent()
    */
    QString primaryMessage() const;
    void setPrimaryMessage(const QString& message);

    /*!
        Returns whether the content can be painted in the current symbology and settings.

        Text needs fonts, which Qt loads only with a QGuiApplication: without one, a barcode
        that shows a human-readable line is invalid, while matrix and stacked symbols and
        symbols whose text is off paint as usual.

        \sa errorText()
    */
    bool isValid() const;

    /*!
        Returns why the barcode cannot be painted: the encoder's message, or varnel's own (for
        example for an EAN of the wrong length). An option the encoder would replace by its
        default is an error here too, and says so. Empty for a valid barcode.

        \sa isValid()
    */
    QString errorText() const;

    /*!
        The colour of bars, modules and text, black by default. An invalid \a color leaves the
        barcode invalid.

        \sa setBackgroundColor()
    */
    QColor foregroundColor() const;
    void setForegroundColor(const QColor& color);

    /*!
        The colour of the background that painting fills first, white by default;
        Qt::transparent fills nothing. An invalid \a color leaves the barcode invalid and
        paints no background.

        \sa setForegroundColor()
    */
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);

    /*!
        Whether the human-readable line of linear, EAN, UPC and DataBar symbols is shown; true
        by default.

        \sa setTextFont(), setTextGap()
    */
    bool showText() const;
    void setShowText(bool show);

    /*!
        The font of the human-readable line, in drawing units; Arial at 15 pixels by default.

        A size in points counts 96 drawing units an inch (72 points are 96 units) on every
        device, whatever its resolution: the text is as large on a 600 dpi image or a 1200 dpi
        PDF as naturalSize() measures it.

        \sa setShowText()
    */
    QFont textFont() const;
    void setTextFont(const QFont& font);

    /*!
        The gap between the bars and the human-readable line below them, in drawing units; 0 by
        default. A \a gap that is not finite or below 0 counts as 0.

        \sa setShowText()
    */
    double textGap() const;
    void setTextGap(double gap);

    /*!
        Whether the standard quiet zone of the symbology is added around the symbol; on by
        default. When on, the sizes include it; when off, the sizes and the painting are exactly
        the symbol's, with its text.

        EAN and UPC write digits and marks beside their bars: the leading digit of EAN-13, the
        outer digits of UPC-A and UPC-E, and the '<' and '>' marks. Their zones are exactly
        the standard's modules from the bars (EAN-13 11 on the left and 7 on the right, so that
        it is 113 modules wide; EAN-8 7 and 7; UPC-A 9 and 9; UPC-E 9 and 7), wider only where
        such a text is wider than its zone. Without the zone, the bars and those texts are all
        there is. A composite's two-dimensional part may reach into these zones.

        \sa naturalSize()
    */
    bool isQuietZoneEnabled() const;
    void setQuietZoneEnabled(bool enabled);

    /*!
        The pixel snapping, Automatic by default.

        \sa PixelSnapping
    */
    PixelSnapping pixelSnapping() const;
    void setPixelSnapping(PixelSnapping snapping);

    /*!
        The height of the bars of linear, EAN, UPC and DataBar symbols and of the linear part of
        a composite, in \a modules; 50 by default. A value that is not finite or below 1 counts
        as 1.

        Of the symbologies from Code11 on in the enum, those whose standard gives a bar height
        take that height until one is set: 40 modules for Code 93 or 16 for Pharmacode, say.
    */
    double barHeight() const;
    void setBarHeight(double modules);

    /*!
        EAN and UPC: how much longer the guard bars are than the others when no text is shown,
        in drawing units; 10 by default. An \a extension that is not finite or below 0 counts
        as 0.

        \sa setShowText()
    */
    double guardExtension() const;
    void setGuardExtension(double extension);

    /*!
        EAN and UPC: whether the '<' and '>' quiet-zone marks are drawn; false by default.
    */
    bool showQuietZoneMarks() const;
    void setShowQuietZoneMarks(bool show);

    /*!
        The height of a row of the PDF417 family (PDF417, PDF417 Truncated, MicroPDF417 and their
        HIBC forms), in \a modules; 3 by default. A value below 1 counts as 1.
    */
    int rowHeightRatio() const;
    void setRowHeightRatio(int modules);

    /*!
        PDF417 family: the number of data \a columns, up to 30 (up to 4 for MicroPDF417); 0, the
        default, lets the encoder choose. A value the encoder does not accept, such as one below
        0 or above that maximum, leaves the barcode invalid.

        \sa setPdf417SecurityLevel()
    */
    int pdf417Columns() const;
    void setPdf417Columns(int columns);

    /*!
        PDF417 family: the security \a level, 0 to 8; 0 by default. A level outside that range
        leaves a PDF417 invalid.

        \sa setPdf417Columns()
    */
    int pdf417SecurityLevel() const;
    void setPdf417SecurityLevel(int level);

    /*!
        QR code (HIBC QR too): the \a version, 1 to 40, or 0, the default, for the smallest that
        holds the content. The encoder ignores a value outside that range, as if it were 0.

        \sa setQrErrorCorrection()
    */
    int qrVersion() const;
    void setQrVersion(int version);

    /*!
        QR code (HIBC QR too): the error-correction \a level; Low by default.

        \sa setQrVersion()
    */
    ErrorCorrection qrErrorCorrection() const;
    void setQrErrorCorrection(ErrorCorrection level);

    /*!
        Micro QR code: the \a version, M1 to M4 as 1 to 4, or 0, the default, for the smallest
        that holds the content. The encoder ignores a value outside that range, as if it were 0.

        \sa setMicroQrErrorCorrection()
    */
    int microQrVersion() const;
    void setMicroQrVersion(int version);

    /*!
        Micro QR code: the error-correction \a level; Automatic by default. High is refused by
        the encoder, which leaves the barcode invalid.

        \sa setMicroQrVersion()
    */
    ErrorCorrection microQrErrorCorrection() const;
    void setMicroQrErrorCorrection(ErrorCorrection level);

    /*!
        Aztec code (HIBC Aztec too): the error-correction \a level, 1 to 4 (10%, 23%, 36%, 50% of
        the symbol); 0, the default, lets the encoder choose. A value outside that range leaves
        the barcode invalid.

        \sa setAztecSize()
    */
    int aztecErrorCorrection() const;
    void setAztecErrorCorrection(int level);

    /*!
        Aztec code (HIBC Aztec too): the \a size, 1 to 36; 0, the default, lets the encoder
        choose. A value outside that range leaves the barcode invalid.

        \sa setAztecErrorCorrection()
    */
    int aztecSize() const;
    void setAztecSize(int size);

    /*!
        Data Matrix (HIBC Data Matrix too): the \a size, 1 to 48 in the encoder's numbering, or 0,
        the default, for the smallest that holds the content. The encoder ignores a value
        outside that range, as if it were 0.

        \sa setDataMatrixShape()
    */
    int dataMatrixSize() const;
    void setDataMatrixSize(int size);

    /*!
        Data Matrix (HIBC Data Matrix too): the \a shape; Automatic by default. A value outside
        the enum is kept, so that dataMatrixShape() returns it, and the encoder ignores it.

        \sa setDataMatrixSize()
    */
    DataMatrixShape dataMatrixShape() const;
    void setDataMatrixShape(DataMatrixShape shape);

    /*!
        GS1 composites: the two-dimensional \a component; Automatic by default. A value outside
        the enum is passed to the encoder as it is.

        \sa setPrimaryMessage()
    */
    CompositeComponent compositeComponent() const;
    void setCompositeComponent(CompositeComponent component);

    /*!
        GS1 composites: the height of the rows of the two-dimensional component, in \a modules;
        3 by default. A value below 1 counts as 1.

        \sa setSeparatorRatio()
    */
    int compositeRowRatio() const;
    void setCompositeRowRatio(int modules);

    /*!
        GS1 composites: the height of the separator rows, in \a modules; 1 by default. A value
        below 1 counts as 1.

        \sa setCompositeRowRatio()
    */
    int separatorRatio() const;
    void setSeparatorRatio(int modules);

    /*!
        DataBar Expanded Stacked and its composite: the segment pairs per row, 1 to 11; 0, the
        default, for the encoder's choice. The encoder ignores a value outside that range, as if
        it were 0.
    */
    int dataBarColumns() const;
    void setDataBarColumns(int columns);

    /*!
        Code 39, Extended Code 39 and LOGMARS: whether a modulo-43 check digit is added; false by
        default.
    */
    bool code39CheckDigit() const;
    void setCode39CheckDigit(bool add);

    /*!
        MSI Plessey: the check digits, as \a mode in the encoder's numbering: 0 none (the
        default), 1 modulo 10, 2 modulo 10 twice, 3 modulo 11, 4 modulo 11 and 10; 5 and 6 the
        same as 3 and 4 with the NCR weighting of modulo 11. The value is passed to the encoder
        as it is.
    */
    int msiCheckDigit() const;
    void setMsiCheckDigit(int mode);

    /*!
        MaxiCode: the \a mode, 2 to 6; 0, the default, lets the encoder choose: 2 or 3 when
        primaryMessage() holds a structured carrier message (the postcode, the three-digit
        country code and the three-digit service class, as in "152382802840001"), 4 otherwise.
        Another value leaves the barcode invalid.

        In modes 2 and 3, and in mode 0 with a primary message, the primary message must be a
        structured carrier message: a postcode, padded with spaces to 9 characters or fewer,
        then the country code and the service class, 3 digits each. Mode 2 takes a postcode of
        1 to 9 digits; mode 3 one of 1 to 6 letters (lower case read as upper case), digits,
        spaces or the marks "#$%&'()*+,-./: ; mode 0 takes mode 2 for a postcode of digits and
        spaces alone, mode 3 for any other. Any other primary message leaves the barcode
        invalid, and errorText() says what is wrong. The data may begin with the structured
        carrier message header "[)>\x1E01\x1D" and a two-digit version, as the encoder takes
        it.

        \sa setPrimaryMessage()
    */
    int maxiCodeMode() const;
    void setMaxiCodeMode(int mode);

    /*!
        DotCode: the number of \a columns, 5 to 200; 0, the default, lets the encoder choose.
        Another value leaves the barcode invalid.
    */
    int dotCodeColumns() const;
    void setDotCodeColumns(int columns);

    /*!
        Ultracode: the error-correction \a level, 1 to 6 (EC0 to EC5); 0, the default, lets the
        encoder choose. Another value leaves the barcode invalid.
    */
    int ultracodeErrorCorrection() const;
    void setUltracodeErrorCorrection(int level);

    /*!
        Han Xin: the \a version, 1 to 84, or 0, the default, for the smallest that holds the
        content. Another value leaves the barcode invalid.

        \sa setHanXinErrorCorrection()
    */
    int hanXinVersion() const;
    void setHanXinVersion(int version);

    /*!
        Han Xin: the error-correction \a level, 1 to 4 (L1 to L4); 0, the default, lets the
        encoder choose. Another value leaves the barcode invalid.
    */
    int hanXinErrorCorrection() const;
    void setHanXinErrorCorrection(int level);

    /*!
        Grid Matrix: the \a version, 1 to 13, or 0, the default, for the smallest that holds the
        content. Another value leaves the barcode invalid.

        \sa setGridMatrixErrorCorrection()
    */
    int gridMatrixVersion() const;
    void setGridMatrixVersion(int version);

    /*!
        Grid Matrix: the error-correction \a level, 1 to 5 (10% to 50%); 0, the default, lets the
        encoder choose. Another value leaves the barcode invalid.
    */
    int gridMatrixErrorCorrection() const;
    void setGridMatrixErrorCorrection(int level);

    /*!
        Code One: the \a version, 1 to 8 for A to H, 9 for S and 10 for T, or 0, the default,
        for the smallest that holds the content. Another value leaves the barcode invalid.
    */
    int codeOneVersion() const;
    void setCodeOneVersion(int version);

    /*!
        rMQR: the \a version, 1 to 38 in the encoder's numbering (R7x43 to R17x139), or 0, the
        default, for the smallest that holds the content. Another value leaves the barcode
        invalid.

        \sa setRmqrErrorCorrection()
    */
    int rmqrVersion() const;
    void setRmqrVersion(int version);

    /*!
        rMQR: the error-correction \a level, Medium or High; Automatic, the default, lets the
        encoder choose. Low and Quartile, which rMQR does not have, leave the barcode invalid.
    */
    ErrorCorrection rmqrErrorCorrection() const;
    void setRmqrErrorCorrection(ErrorCorrection level);

    /*!
        Codablock-F (HIBC Codablock-F too): the data \a columns, 9 to 67; 0, the default, lets the
        encoder choose. Another value leaves the barcode invalid.

        \sa setCodablockRows()
    */
    int codablockColumns() const;
    void setCodablockColumns(int columns);

    /*!
        Codablock-F (HIBC Codablock-F too): the \a rows, 1 to 44; 0, the default, lets the encoder
        choose. Another value leaves the barcode invalid.
    */
    int codablockRows() const;
    void setCodablockRows(int rows);

    /*!
        Channel Code: the \a channels, 3 to 8; 0, the default, for the fewest that hold the
        number. Another value leaves the barcode invalid.
    */
    int channelCodeChannels() const;
    void setChannelCodeChannels(int channels);

    /*!
        Code 11: how many check digits are added, 2 (the default), 1 or 0. Another \a count
        is kept, so that code11CheckDigits() returns it, and leaves the barcode invalid.
    */
    int code11CheckDigits() const;
    void setCode11CheckDigits(int count);

    /*!
        Codabar: whether a modulo-16 check digit is added; false by default.
    */
    bool codabarCheckDigit() const;
    void setCodabarCheckDigit(bool add);

    /*!
        Code 16K, Code 49 and Codablock-F (HIBC Codablock-F too): whether the boundary bars
        above and below the rows are painted; ITF-14: whether its bearer bars are. True by
        default; without them the symbol is that much smaller.
    */
    bool boundaryBars() const;
    void setBoundaryBars(bool show);

    /*!
        The symbols painted as a matrix of square modules (QR Code, Data Matrix, Aztec Code,
        Han Xin, rMQR and the others of that family): whether their dark modules are painted as
        round dots of dotSize() centred on the modules, as DotCode's are; false by default. The
        symbol's size does not change.

        \sa setDotSize()
    */
    bool isDotted() const;
    void setDotted(bool dotted);

    /*!
        The diameter of the dots of a dotted matrix symbol, in modules: 0.8 by default. A \a size
        below 0.01 is taken as 0.01 and one above 1, which would join the dots, as 1; a size that
        is not a finite number is ignored.

        \sa setDotted()
    */
    double dotSize() const;
    void setDotSize(double size);

    // GS1 data and the encoder's data modes.

    /*!
        \enum VarnelBarcode::DataMode

        How the encoder reads the content.

        \value Text UTF-8 text, set with setText(); the default.
        \value Bytes Raw bytes, set with setData().
        \value Gs1 GS1 element strings, set with setGs1Data().

        \sa dataMode()
    */
    enum class DataMode { Text, Bytes, Gs1 };
    Q_ENUM(DataMode)

    /*!
        Returns how the encoder reads the content: as the last of setText(), setData() and
        setGs1Data() set it.

        The symbologies that hold GS1 data only (GS1-128, GS1 DataBar Expanded and Expanded
        Stacked, the composites' two-dimensional components) read their content as GS1 element
        strings whatever the mode.

        \sa acceptsGs1Data()
    */
    DataMode dataMode() const;

    /*!
        Sets the content to the GS1 element string \a elementString: application identifiers (AIs)
        with their data, each AI in square brackets, as in "[01]09506000134352[17]261231[10]ABC",
        or each in parentheses, as in "(01)09506000134352(17)261231(10)ABC". A first character '('
        selects parentheses; data in parentheses holds no parenthesis of its own. The linear
        component of a GS1 composite (primaryMessage()) takes the same marks as its
        two-dimensional one.

        The symbologies that acceptsGs1Data() answers true for take GS1 data; the others leave
        the barcode invalid. Unless isGs1CheckEnabled() is false, every AI must be known, and its
        data must have the AI's length and characters, a right check digit where the AI is a GS1
        key (GTIN, SSCC, GLN, GRAI, GSRN...) and a date that exists (day 00 where the AI allows
        it); otherwise the barcode is invalid and errorText() names the AI and what is wrong. The
        human-readable text of linear GS1 symbols shows the AIs in parentheses.

        text() returns \a elementString.

        \sa setGs1CheckEnabled(), setGs1GsSeparator(), dataMode()
    */
    void setGs1Data(const QString& elementString);

    /*!
        Returns whether \a symbology takes GS1 data: Data Matrix, QR Code, Aztec Code, Code One
        and rMQR in the GS1 data mode, and the symbologies that hold GS1 data only.

        \sa setGs1Data()
    */
    static bool acceptsGs1Data(Symbology symbology);

    /*!
        Whether GS1 data is checked against the AIs' rules; true by default. With the checks
        \a enabled false, data that breaks them is encoded as it stands, provided that it is
        printable ASCII and its AIs are marked.

        \sa setGs1Data()
    */
    bool isGs1CheckEnabled() const;
    void setGs1CheckEnabled(bool enabled);

    /*!
        Data Matrix in the GS1 data mode: whether the AIs of variable length are ended by the GS
        character rather than by FNC1; false by default, as the GS1 standard asks. Other
        symbologies ignore \a enabled.
    */
    bool gs1GsSeparator() const;
    void setGs1GsSeparator(bool enabled);

    /*!
        The Extended Channel Interpretation that the symbol declares, as \a eci in the encoder's
        numbering (3 ISO 8859-1, 4 ISO 8859-2, 26 UTF-8, 899 binary...); 0, the default, for
        none, in which case the encoder adds the one that text needs by itself. The encoder
        converts text to the character set of \a eci.

        A value the encoder does not know, or any but 0 for a symbology that carries no ECI
        (linear symbols, among others), leaves the barcode invalid.
    */
    int eci() const;
    void setEci(int eci);

    /*!
        Makes the symbol part \a index of \a count symbols that together hold one message (a
        structured append), with the optional sequence identifier \a id. \a count 0, the
        default, makes it a symbol of its own.

        Aztec Code, Data Matrix, MicroPDF417, PDF417, PDF417 Truncated, QR Code and their HIBC
        forms have structured append; each has its own range of \a count (Aztec 2 to 26, Data Matrix
       and QR 2 to 16, PDF417 2 to 99999...) and of \a id (a number from 0 to 255 for QR; ASCII of
        up to 32 characters for the others that take one). An \a index outside 1 to \a count,
        a \a count or \a id outside the symbology's range, or any \a count for a symbology without
        structured append leaves the barcode invalid, with errorText() saying what is out of
        range.

        \sa structuredAppendIndex(), structuredAppendCount(), structuredAppendId()
    */
    void setStructuredAppend(int index, int count, const QString& id = QString());
    int structuredAppendIndex() const;
    int structuredAppendCount() const;
    QString structuredAppendId() const;

    /*!
        Whether the encoder reads escape sequences in the content, as libzint reads them: \\0,
        \\E, \\a, \\b, \\t, \\n, \\v, \\f, \\r, \\e, \\G, \\R, \\\\, \\dNNN
        (decimal), \\xNN (hexadecimal) and \\uNNNN (Unicode); false by default. GS1 data read
        with escape sequences is checked by the encoder alone.
    */
    bool isEscapeSequencesEnabled() const;
    void setEscapeSequencesEnabled(bool enabled);

    /*!
        Whether the symbol is a reader initialisation (programming) symbol; false by default.
        Code 128 (both forms), PDF417, PDF417 Truncated, MicroPDF417, Data Matrix and Aztec Code
        have it; \a enabled true for a symbology without it, or with GS1 data, leaves the barcode
        invalid.
    */
    bool isReaderInitialisation() const;
    void setReaderInitialisation(bool enabled);

    /*!
        Whether the encoder takes its faster, less compact encoding of large data, where it has
        one (Data Matrix); false by default. Other symbologies ignore \a enabled.
    */
    bool isFastEncoding() const;
    void setFastEncoding(bool enabled);

    /*!
        The orientation of the symbol, in \a degrees clockwise: 0 (the default), 90, 180 or 270,
        as labels print vertical barcodes. Any multiple of 90 is taken modulo 360 (-90 is 270);
        other values are ignored.

        The symbol turns whole, its text and quiet zone with it: naturalSize() and
        naturalSizeMM() give the turned size (width and height swapped at 90 and 270),
        moduleWidthToFit() and paint(painter, rect) fit the turned symbol into the rectangle,
        and the modules stay whole device pixels, joined as in the upright symbol. A painter
        that the caller turns by quarter turns is snapped and joined the same way.

        \sa naturalSize()
    */
    int orientation() const;
    void setOrientation(int degrees);

    /*!
        Returns the size of the symbol, with its text and (when on) its quiet zone, painted at
        \a moduleWidth drawing units a module.

        Returns a size of 0 x 0 for an invalid barcode and for a module width that is not finite,
        not positive or so large that the size leaves Qt's reach.

        \sa moduleWidthToFit(), naturalSizeMM()
    */
    QSizeF naturalSize(double moduleWidth) const;

    /*!
        Returns the largest module width at which naturalSize() fits within \a size.

        Returns 0 when nothing fits (the text alone is larger, the size is empty or not finite)
        or the barcode is invalid.

        \sa naturalSize(), paint()
    */
    double moduleWidthToFit(const QSizeF& size) const;

    /*!
        Fills \a rect with the background colour, then paints the symbol with \a painter at
        moduleWidthToFit() of the rectangle's size, centred in it; with pixel snapping, at the
        largest whole number of device pixels a module that fits.

        Nothing is painted outside \a rect; when the symbol does not fit or the barcode is
        invalid only the background is painted. A null or inactive \a painter, a rectangle
        that is empty or not finite, or one that reaches past the 32767 device pixels that
        Qt's raster engine paints on an image or pixmap larger than that, paints nothing. The
        painter's state is kept.

        The rectangle is in the painter's coordinates: on a device of a device pixel ratio
        above 1, such as a widget on a high-DPI screen, the symbol fills it in device pixels.
        The barcode keeps its last painting: painted again into the same rectangle with the same
        device transform on the same kind, size and resolution of device, as a widget's paint
        event does, it gives the device the same shapes without working them out again. Any
        setter forgets it.

        \sa toImage()
    */
    void paint(QPainter* painter, const QRectF& rect) const;

    /*!
        \overload

        Fills the natural size at \a moduleWidth with the background colour, its top-left corner
        at \a topLeft, and paints the symbol in it with \a painter. With pixel snapping the
        module width is first rounded to the nearest whole number of device pixels and
        \a topLeft moved to the nearest pixel edge.

        An invalid barcode, a module width that naturalSize() returns an empty size for, a null
        or inactive \a painter or a \a topLeft that is not finite paints nothing. The painter's
        state is kept.

        \sa naturalSize(), paintMM()
    */
    void paint(QPainter* painter, const QPointF& topLeft, double moduleWidth) const;

    /*!
        Returns the size in millimetres of the symbol, with its text and (when on) its quiet
        zone, painted at \a moduleWidthMM millimetres a module; 0 x 0 where naturalSize() is.

        A postal code's bars are its standard's height in millimetres at any module width, so
        its height is not that of naturalSize() scaled (see Symbology).

        \sa paintMM()
    */
    QSizeF naturalSizeMM(double moduleWidthMM) const;

    /*!
        Paints as paint(painter, topLeft, moduleWidth) does, at \a moduleWidthMM millimetres a
        module on the device of \a painter.

        The millimetres are turned into device pixels with the device's logical resolution
        (QPaintDevice::logicalDpiX() and logicalDpiY()) and into painter units with the
        painter's transform. \a topLeft is in painter units.

        On a QPdfWriter or QPrinter of any resolution, a QSvgGenerator or a QImage whose dots
        per metre are set, the painted symbol measures naturalSizeMM(); with pixel snapping its
        modules are rounded to whole device pixels, at most half a pixel from \a moduleWidthMM.
        A postal code's bars are as high as its standard has them in millimetres, whatever the
        module width, and stay so when the module width is rounded (see Symbology).

        A null or inactive \a painter, one without a device, or a \a topLeft that is not finite
        paints nothing; so does everything that makes paint(painter, topLeft, moduleWidth) paint
        nothing. The painter's state is kept.

        \sa naturalSizeMM()
    */
    void paintMM(QPainter* painter, const QPointF& topLeft, double moduleWidthMM) const;

    /*!
        \overload

        Returns the size of the symbol painted at \a moduleWidth drawing units a module on a
        device of \a dotsPerInch drawing units an inch, as on a screen of that resolution: the
        size naturalSize(moduleWidth) returns, but for a postal code, whose bars are as many
        drawing units high as its standard's millimetres make at that resolution, whatever the
        module width (see Symbology). Returns 0 x 0 where naturalSize(moduleWidth) does and for
        a \a dotsPerInch that is not finite or not positive.

        \sa paint(QPainter *painter, const QPointF &topLeft, double moduleWidth,
            double dotsPerInch), naturalSizeMM()
    */
    QSizeF naturalSize(double moduleWidth, double dotsPerInch) const;

    /*!
        \overload

        Paints as paint(painter, topLeft, moduleWidth) does, a postal code's bars as many drawing
        units high as its standard's millimetres make at \a dotsPerInch drawing units an inch,
        whatever the module width and its rounding to whole device pixels (see Symbology): a
        symbol at a module width in pixels with its bars at their printed height on a screen of
        that resolution. A \a dotsPerInch that is not finite or not positive paints nothing.

        \sa naturalSize(double moduleWidth, double dotsPerInch), paintMM()
    */
    void paint(QPainter* painter, const QPointF& topLeft, double moduleWidth,
               double dotsPerInch) const;

    /*!
        Returns the barcode painted as paint(painter, rect) paints it into an image of \a size
        (format QImage::Format_ARGB32_Premultiplied) wholly filled with the background colour,
        transparent when that is transparent.

        Returns a null image for an empty size, for one of more than 32767 pixels a side (Qt
        paints no further), for one of more than 2^26 pixels and for an invalid background
        colour.
    */
    QImage toImage(const QSize& size) const;

    /*!
        \overload

        Returns the barcode painted at \a moduleWidth pixels a module (rounded to whole pixels
        unless pixel snapping is Never) into an image of its natural size, rounded up to whole
        pixels.

        Returns a null image when the barcode is invalid or the size is empty or beyond the
        limits of toImage(const QSize &).
    */
    QImage toImage(double moduleWidth) const;

private:
    friend struct VarnelBarcodeInternal;
    std::unique_ptr<VarnelBarcodePrivate> d;
};

#endif
