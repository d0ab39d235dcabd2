// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_QUICKBARCODE_H
#define VARNEL_QUICKBARCODE_H

#include "varnelbarcode.h"

#include <QQuickPaintedItem>

// A setting of the barcode as a property of the item, read from and written to the barcode by
// the names of its own getter and setter, with its change signal.
#define VARNEL_QUICK_SETTING(Type, name, Name)                                                     \
    Q_PROPERTY(Type name READ name WRITE set##Name NOTIFY name##Changed)                           \
public:                                                                                            \
    Type name() const                                                                              \
    {                                                                                              \
        return m_barcode.name();                                                                   \
    }                                                                                              \
    void set##Name(Type value)                                                                     \
    {                                                                                              \
        change(&VarnelBarcode::name, &VarnelBarcode::set##Name, value,                             \
               &VarnelQuickBarcode::name##Changed);                                                \
    }                                                                                              \
    Q_SIGNAL void name##Changed();

// The QML item Barcode: a VarnelBarcode painted into the item, fitted to its size or at a module
// width, on whole device pixels of its window. It encodes once after each change of content or
// settings; repaints reuse the encoding.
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

    // The content as text or bytes: both change together.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QByteArray data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(bool quietZone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged)
    // Drawing units (logical pixels) a module; 0, the default, fits the symbol into the item.
    Q_PROPERTY(double moduleWidth READ moduleWidth WRITE setModuleWidth NOTIFY moduleWidthChanged)
    // Millimetres a module on the window's screen; above 0 it takes the place of moduleWidth.
    Q_PROPERTY(
        double moduleWidthMM READ moduleWidthMM WRITE setModuleWidthMM NOTIFY moduleWidthMMChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    explicit VarnelQuickBarcode(QQuickItem* parent = nullptr);

    QString text() const { return m_barcode.text(); }
    void setText(const QString& text);
    QByteArray data() const { return m_barcode.data(); }
    void setData(const QByteArray& data);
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

Q_SIGNALS:
    void textChanged();
    void dataChanged();
    void quietZoneChanged();
    void moduleWidthChanged();
    void moduleWidthMMChanged();
    void validChanged();
    void errorTextChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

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
    void setContent(const QByteArray& before);
    double paintedModuleWidth() const;
    void refresh();

    VarnelBarcode m_barcode;
    double m_moduleWidth = 0;
    double m_moduleWidthMM = 0;
    bool m_valid = false;
    QString m_errorText;
    QMetaObject::Connection m_screenConnection;
};

#endif
