// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_QUICKBARCODE_H
#define VARNEL_QUICKBARCODE_H

#include "varnelbarcode.h"

#include <QQuickPaintedItem>

// A setting of the barcode as a property of the item, read from and written to the barcode by
// the names of its own getter and setter, with its change signal.
#define VARNEL_QUICK_PROPERTY(Type, name, get, set)                                                \
    Q_PROPERTY(Type name READ get WRITE set NOTIFY name##Changed)                                  \
public:                                                                                            \
    Type get() const                                                                               \
    {                                                                                              \
        return m_barcode.get();                                                                    \
    }                                                                                              \
    void set(Type value)                                                                           \
    {                                                                                              \
        change(&VarnelBarcode::get, &VarnelBarcode::set, value,                                    \
               &VarnelQuickBarcode::name##Changed);                                                \
    }                                                                                              \
    Q_SIGNAL void name##Changed();

// The same for a getter named as the property.
#define VARNEL_QUICK_SETTING(Type, name, Name) VARNEL_QUICK_PROPERTY(Type, name, name, set##Name)

// The QML item Barcode: a VarnelBarcode painted into the item, fitted to its size or at a module
// width, on whole device pixels of its window. It encodes once after each change of content or
// settings; repaints reuse the encoding.
// Where the software renderer renders on the item's thread, a render node paints the barcode
// straight into the window's painter. Measured with 200 items changing every frame beside 200
// paintings of the same barcodes into images: the painted item's own pixmap, cleared, painted
// and then blended into the window, took 1.84 times as long in Qt 5 (1.51 in Qt 6); the render
// node about 1.2, the rest being the renderer's bookkeeping of 200 dirty regions, which it skips
// by repainting the window whole where many changing barcodes cover most of it. The OpenGL and
// RHI renderers and a threaded software loop take the painted item's texture.
class VarnelQuickBarcode : public QQuickPaintedItem
{
    Q_OBJECT

    VARNEL_QUICK_SETTING(VarnelBarcode::Symbology, symbology, Symbology)
    VARNEL_QUICK_SETTING(QString, primaryMessage, PrimaryMessage)
    VARNEL_QUICK_SETTING(QColor, foregroundColor, ForegroundColor)
    VARNEL_QUICK_SETTING(QColor, backgroundColor, BackgroundColor)
    VARNEL_QUICK_SETTING(bool, showText, ShowText)
    VARNEL_QUICK_SETTING(QFont, textFont, TextFont)
    VARNEL_QUICK_SETTING(double, textGap, TextGap)
    VARNEL_QUICK_SETTING(VarnelBarcode::PixelSnapping, pixelSnapping, PixelSnapping)
    VARNEL_QUICK_SETTING(double, barHeight, BarHeight)
    VARNEL_QUICK_SETTING(double, guardExtension, GuardExtension)
    VARNEL_QUICK_SETTING(bool, showQuietZoneMarks, ShowQuietZoneMarks)
    VARNEL_QUICK_SETTING(int, rowHeightRatio, RowHeightRatio)
    VARNEL_QUICK_SETTING(int, pdf417Columns, Pdf417Columns)
    VARNEL_QUICK_SETTING(int, pdf417SecurityLevel, Pdf417SecurityLevel)
    VARNEL_QUICK_SETTING(int, qrVersion, QrVersion)
    VARNEL_QUICK_SETTING(VarnelBarcode::ErrorCorrection, qrErrorCorrection, QrErrorCorrection)
    VARNEL_QUICK_SETTING(int, microQrVersion, MicroQrVersion)
    VARNEL_QUICK_SETTING(VarnelBarcode::ErrorCorrection, microQrErrorCorrection,
                         MicroQrErrorCorrection)
    VARNEL_QUICK_SETTING(int, aztecErrorCorrection, AztecErrorCorrection)
    VARNEL_QUICK_SETTING(int, aztecSize, AztecSize)
    VARNEL_QUICK_SETTING(int, dataMatrixSize, DataMatrixSize)
    VARNEL_QUICK_SETTING(VarnelBarcode::DataMatrixShape, dataMatrixShape, DataMatrixShape)
    VARNEL_QUICK_SETTING(VarnelBarcode::CompositeComponent, compositeComponent, CompositeComponent)
    VARNEL_QUICK_SETTING(int, compositeRowRatio, CompositeRowRatio)
    VARNEL_QUICK_SETTING(int, separatorRatio, SeparatorRatio)
    VARNEL_QUICK_SETTING(int, dataBarColumns, DataBarColumns)
    VARNEL_QUICK_SETTING(bool, code39CheckDigit, Code39CheckDigit)
    VARNEL_QUICK_SETTING(int, msiCheckDigit, MsiCheckDigit)
    // Degrees clockwise: 0, 90, 180 or 270.
    VARNEL_QUICK_SETTING(int, orientation, Orientation)
    VARNEL_QUICK_SETTING(int, maxiCodeMode, MaxiCodeMode)
    VARNEL_QUICK_SETTING(int, dotCodeColumns, DotCodeColumns)
    VARNEL_QUICK_SETTING(int, ultracodeErrorCorrection, UltracodeErrorCorrection)
    VARNEL_QUICK_SETTING(int, hanXinVersion, HanXinVersion)
    VARNEL_QUICK_SETTING(int, hanXinErrorCorrection, HanXinErrorCorrection)
    VARNEL_QUICK_SETTING(int, gridMatrixVersion, GridMatrixVersion)
    VARNEL_QUICK_SETTING(int, gridMatrixErrorCorrection, GridMatrixErrorCorrection)
    VARNEL_QUICK_SETTING(int, codeOneVersion, CodeOneVersion)
    VARNEL_QUICK_SETTING(int, rmqrVersion, RmqrVersion)
    VARNEL_QUICK_SETTING(VarnelBarcode::ErrorCorrection, rmqrErrorCorrection, RmqrErrorCorrection)
    VARNEL_QUICK_SETTING(int, codablockColumns, CodablockColumns)
    VARNEL_QUICK_SETTING(int, codablockRows, CodablockRows)
    VARNEL_QUICK_SETTING(int, channelCodeChannels, ChannelCodeChannels)
    VARNEL_QUICK_SETTING(int, code11CheckDigits, Code11CheckDigits)
    VARNEL_QUICK_SETTING(bool, codabarCheckDigit, CodabarCheckDigit)
    VARNEL_QUICK_SETTING(bool, boundaryBars, BoundaryBars)
    VARNEL_QUICK_PROPERTY(bool, dotted, isDotted, setDotted)
    VARNEL_QUICK_SETTING(double, dotSize, DotSize)
    VARNEL_QUICK_PROPERTY(bool, gs1CheckEnabled, isGs1CheckEnabled, setGs1CheckEnabled)
    VARNEL_QUICK_SETTING(bool, gs1GsSeparator, Gs1GsSeparator)
    VARNEL_QUICK_SETTING(int, eci, Eci)
    VARNEL_QUICK_PROPERTY(bool, escapeSequencesEnabled, isEscapeSequencesEnabled,
                          setEscapeSequencesEnabled)
    VARNEL_QUICK_PROPERTY(bool, readerInitialisation, isReaderInitialisation,
                          setReaderInitialisation)
    VARNEL_QUICK_PROPERTY(bool, fastEncoding, isFastEncoding, setFastEncoding)

    // The content as text or bytes: both change together.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QByteArray data READ data WRITE setData NOTIFY dataChanged)
    // How text is read: as text, as UTF-8 bytes or as a GS1 element string; data sets Bytes,
    // but for GS1, which it keeps. Any order of the three gives the same barcode.
    Q_PROPERTY(
        VarnelBarcode::DataMode dataMode READ dataMode WRITE setDataMode NOTIFY dataModeChanged)
    // Part index of count symbols of one message, with an optional identifier; count 0 for none.
    Q_PROPERTY(int structuredAppendIndex READ structuredAppendIndex WRITE setStructuredAppendIndex
                   NOTIFY structuredAppendChanged)
    Q_PROPERTY(int structuredAppendCount READ structuredAppendCount WRITE setStructuredAppendCount
                   NOTIFY structuredAppendChanged)
    Q_PROPERTY(QString structuredAppendId READ structuredAppendId WRITE setStructuredAppendId NOTIFY
                   structuredAppendChanged)
    Q_PROPERTY(bool quietZone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged)
    // Drawing units (logical pixels) a module; 0, the default, fits the symbol into the item.
    Q_PROPERTY(double moduleWidth READ moduleWidth WRITE setModuleWidth NOTIFY moduleWidthChanged)
    // Millimetres a module on the window's screen; above 0 it takes the place of moduleWidth,
    // and postal bars are their standard's millimetres high on the screen.
    Q_PROPERTY(
        double moduleWidthMM READ moduleWidthMM WRITE setModuleWidthMM NOTIFY moduleWidthMMChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit VarnelQuickBarcode(QQuickItem* parent = nullptr);

    QString text() const { return m_text.isNull() ? m_barcode.text() : m_text; }
    void setText(const QString& text);
    QByteArray data() const { return m_barcode.data(); }
    void setData(const QByteArray& data);
    VarnelBarcode::DataMode dataMode() const { return m_barcode.dataMode(); }
    void setDataMode(VarnelBarcode::DataMode mode);
    int structuredAppendIndex() const { return m_barcode.structuredAppendIndex(); }
    void setStructuredAppendIndex(int index);
    int structuredAppendCount() const { return m_barcode.structuredAppendCount(); }
    void setStructuredAppendCount(int count);
    QString structuredAppendId() const { return m_barcode.structuredAppendId(); }
    void setStructuredAppendId(const QString& id);
    bool quietZone() const { return m_barcode.isQuietZoneEnabled(); }
    void setQuietZone(bool enabled);
    double moduleWidth() const { return m_moduleWidth; }
    void setModuleWidth(double moduleWidth);
    double moduleWidthMM() const { return m_moduleWidthMM; }
    void setModuleWidthMM(double moduleWidthMM);
    bool isValid() const { return m_valid; }
    QString errorText() const { return m_errorText; }

    // Every symbology, as its enum value, and a symbology's name for a user interface: a combo
    // box's model and text.
    Q_INVOKABLE QVariantList symbologies() const;
    Q_INVOKABLE QString displayName(int symbology) const;

    void paint(QPainter* painter) override;
    bool isTextureProvider() const override;
    QSGTextureProvider* textureProvider() const override;

Q_SIGNALS:
    void textChanged();
    void dataChanged();
    void dataModeChanged();
    void structuredAppendChanged();
    void quietZoneChanged();
    void moduleWidthChanged();
    void moduleWidthMMChanged();
    void validChanged();
    void errorTextChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    template <typename T, typename Arg>
    void change(T (VarnelBarcode::*get)() const, void (VarnelBarcode::*set)(Arg), const T& value,
                void (VarnelQuickBarcode::*signal)())
    {
        const T old = (m_barcode.*get)();
        if (old == value)
            return;
        (m_barcode.*set)(value);
        if ((m_barcode.*get)() == old)
            return;
        Q_EMIT(this->*signal)();
        refresh();
    }
    void setContent(VarnelBarcode::DataMode mode, const QByteArray& content,
                    const QString& text = QString());
    void setStructuredAppend(int index, int count, const QString& id);
    double screenDotsPerInch() const;
    double paintedModuleWidth() const;
    QSizeF naturalSize(double m) const;
    bool rendersInSoftware() const;
    bool paintsDirectly(const QSGNode* oldNode) const;
    void refresh();

    VarnelBarcode m_barcode;
    double m_moduleWidth = 0;
    double m_moduleWidthMM = 0;
    bool m_valid = false;
    // Whether the item's last node paints it straight into the window.
    bool m_paintsDirectly = false;
    QString m_errorText;
    // The text as last set in the text data mode, which the barcode's text then is; null where
    // the barcode must decode its data for it.
    QString m_text;
    QMetaObject::Connection m_screenConnection;
};

#endif
