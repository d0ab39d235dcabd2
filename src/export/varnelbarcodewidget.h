// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNELBARCODEWIDGET_H
#define VARNELBARCODEWIDGET_H

#include "varnelbarcode.h"
#include "varnelwidgets_export.h"

#include <QWidget>
#include <memory>

class VarnelBarcodeWidgetPrivate;

/*!
    \class VarnelBarcodeWidget
    \brief The VarnelBarcodeWidget class shows a VarnelBarcode, fitted to the widget.

    The widget paints its barcode as VarnelBarcode::paint(painter, rect) paints it into the
    widget's whole rectangle: centred, at the largest module width that fits, with modules of
    whole device pixels on a screen of any device pixel ratio. An invalid barcode shows only its
    background colour.

    The widget lives in the library varnelwidgets, beside libvarnel, so that applications that
    do not use Qt Widgets never load it.

    \sa VarnelBarcode
*/
class VARNELWIDGETS_EXPORT VarnelBarcodeWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation)

public:
    /*!
        Constructs a widget with \a parent that shows a barcode without content.
    */
    explicit VarnelBarcodeWidget(QWidget* parent = nullptr);

    /*!
        Constructs a widget with \a parent that shows \a barcode.
    */
    explicit VarnelBarcodeWidget(const VarnelBarcode& barcode, QWidget* parent = nullptr);

    /*!
        Destroys the widget.
    */
    ~VarnelBarcodeWidget() override;

    /*!
        The barcode that the widget shows. As with QWidget::font(), change a copy and set it:
        setBarcode() repaints the widget and tells its layout of the new size hints.
    */
    const VarnelBarcode& barcode() const;
    void setBarcode(const VarnelBarcode& barcode);

    /*!
        The orientation of the barcode in degrees clockwise, as VarnelBarcode::orientation():
        0, 90, 180 or 270. Setting it repaints the widget and tells its layout of the turned
        size hints.
    */
    int orientation() const;
    void setOrientation(int degrees);

    /*!
        The module width, in pixels, of the size hint; 2 by default. A value that is not finite
        or not positive is ignored.

        \sa sizeHint()
    */
    double hintModuleWidth() const;
    void setHintModuleWidth(double moduleWidth);

    /*!
        Returns the natural size of the barcode at hintModuleWidth(), rounded up to whole
        pixels; an invalid size for an invalid barcode.
    */
    QSize sizeHint() const override;

    /*!
        Returns the natural size of the barcode at one pixel a module, rounded up to whole
        pixels: the smallest size at which every module is a whole pixel. An invalid size for an
        invalid barcode.
    */
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<VarnelBarcodeWidgetPrivate> d;
};

#endif
