// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>

namespace
{

// The layouts count the data in characters, up to a zero byte, not in bytes.
int dataLength(const QByteArray& data)
{
    return QString::fromUtf8(data.constData()).size();
}

void paintAddOn(ZintWrapper& wrapper, QPainter* painter, int maxLength)
{
    if (dataLength(wrapper.data()) > maxLength)
        wrapper.drawMessage(painter, QString::fromLatin1(kEanLengthError));
    else
        wrapper.paintBarsWithText(painter);
}

void paintFixedLength(ZintWrapper& wrapper, QPainter* painter, int length,
                      const eanupc::Layout& layout, const eanupc::Source& source)
{
    if (dataLength(wrapper.data()) != length)
        wrapper.drawMessage(painter, QString::fromLatin1(kEanLengthError));
    else
        eanupc::paintLinearRow(painter, source, layout, {0, 0, 0});
}

} // namespace

FitPair ZintWrapper::fitEan(double width, double height)
{
    const int columns = columnCount();
    if (settings.eanVariant != 2 && settings.eanVariant != 3)
        return fitLinear(width, height);
    return eanupc::fitGuardedSymbol(width, height, columns, settings);
}

void ZintWrapper::paintEan(QPainter* painter)
{
    painter->save();
    switch (settings.eanVariant) {
    case 0:
        centreBarsUnderText();
        paintEan2(painter);
        break;
    case 1:
        centreBarsUnderText();
        paintEan5(painter);
        break;
    case 2:
        paintEan8(painter);
        break;
    case 3:
        paintEan13(painter);
        break;
    default:
        break;
    }
    painter->restore();
}

void ZintWrapper::paintEan2(QPainter* painter)
{
    paintAddOn(*this, painter, 2);
}

void ZintWrapper::paintEan5(QPainter* painter)
{
    paintAddOn(*this, painter, 5);
}

void ZintWrapper::paintEan8(QPainter* painter)
{
    paintFixedLength(*this, painter, 7, eanupc::ean8Layout(), eanUpcSource());
}

void ZintWrapper::paintEan13(QPainter* painter)
{
    paintFixedLength(*this, painter, 12, eanupc::ean13Layout(), eanUpcSource());
}
