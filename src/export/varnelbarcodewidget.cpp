// SPDX-License-Identifier: BSD-3-Clause
#include "varnelbarcodewidget.h"

#include <QPainter>
#include <cmath>

// Keeps the barcode and a hint width, from which the size hints and the painting are worked out
// anew at each request. Setters store the value first, then call updateGeometry() so that the
// layout asks for the hints again, and update() where the picture changes as well.
class VarnelBarcodeWidgetPrivate
{
public:
    VarnelBarcode barcode;
    double hintModuleWidth = 2;

    QSize sizeAt(double moduleWidth) const
    {
        const QSizeF natural = barcode.naturalSize(moduleWidth);
        // An empty natural size becomes QSize(-1, -1), which Qt's layouts read as no
        // recommendation.
        if (natural.isEmpty())
            return {};
        // Rounded up, 100.2 gives 101; cut to 100, the symbol would no longer fit at this module
        // width.
        return {int(std::ceil(natural.width())), int(std::ceil(natural.height()))};
    }
};

VarnelBarcodeWidget::VarnelBarcodeWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<VarnelBarcodeWidgetPrivate>())
{
}

VarnelBarcodeWidget::VarnelBarcodeWidget(const VarnelBarcode& barcode, QWidget* parent)
    : VarnelBarcodeWidget(parent)
{
    d->barcode = barcode;
}

VarnelBarcodeWidget::~VarnelBarcodeWidget() = default;

const VarnelBarcode& VarnelBarcodeWidget::barcode() const
{
    return d->barcode;
}

void VarnelBarcodeWidget::setBarcode(const VarnelBarcode& barcode)
{
    d->barcode = barcode;
    updateGeometry();
    update();
}

int VarnelBarcodeWidget::orientation() const
{
    return d->barcode.orientation();
}

void VarnelBarcodeWidget::setOrientation(int degrees)
{
    const int before = d->barcode.orientation();
    d->barcode.setOrientation(degrees);
    // Compared after the call, so that a value that leaves the orientation unchanged costs no
    // layout or repaint.
    if (d->barcode.orientation() == before)
        return;
    updateGeometry();
    update();
}

double VarnelBarcodeWidget::hintModuleWidth() const
{
    return d->hintModuleWidth;
}

void VarnelBarcodeWidget::setHintModuleWidth(double moduleWidth)
{
    if (!std::isfinite(moduleWidth) || !(moduleWidth > 0) || moduleWidth == d->hintModuleWidth)
        return;
    d->hintModuleWidth = moduleWidth;
    // No update() here: painting fits the barcode to rect() and never reads the hint width.
    updateGeometry();
}

QSize VarnelBarcodeWidget::sizeHint() const
{
    return d->sizeAt(d->hintModuleWidth);
}

QSize VarnelBarcodeWidget::minimumSizeHint() const
{
    return d->sizeAt(1);
}

void VarnelBarcodeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    d->barcode.paint(&painter, QRectF(rect()));
}
