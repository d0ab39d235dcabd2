// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>

namespace
{

void paintAddOn(ZintWrapper& wrapper, QPainter* painter, int variant)
{
    if (!eanLengthFits(variant, wrapper.data()))
        wrapper.drawMessage(painter, QString::fromLatin1(kEanLengthError));
    else
        wrapper.paintBarsWithText(painter);
}

void paintFixedLength(ZintWrapper& wrapper, QPainter* painter, int variant,
                      const eanupc::Layout& layout, const eanupc::Source& source)
{
    if (!eanLengthFits(variant, wrapper.data()))
        wrapper.drawMessage(painter, QString::fromLatin1(kEanLengthError));
    else
        eanupc::paintLinearRow(painter, source, layout, {0, 0, 0});
}

} // namespace

int eanCharacterCount(const QByteArray& data)
{
    return QString::fromUtf8(data.constData()).size();
}

bool eanLengthFits(int variant, const QByteArray& data)
{
    const int length = eanCharacterCount(data);
    switch (variant) {
    case 0:
        return length <= 2;
    case 1:
        return length <= 5;
    case 2:
        return length == 7;
    case 3:
        return length == 12;
    default:
        return false;
    }
}

FitPair ZintWrapper::fitEan(double width, double height)
{
    const int columns = columnCount();
    if (settings.eanVariant != 2 && settings.eanVariant != 3)
        return fitLinear(width, height);
    return eanupc::fitGuardedSymbol(width, height, columns, settings, textHeight());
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
    paintAddOn(*this, painter, 0);
}

void ZintWrapper::paintEan5(QPainter* painter)
{
    paintAddOn(*this, painter, 1);
}

void ZintWrapper::paintEan8(QPainter* painter)
{
    paintFixedLength(*this, painter, 2, eanupc::ean8Layout(), eanUpcSource());
}

void ZintWrapper::paintEan13(QPainter* painter)
{
    paintFixedLength(*this, painter, 3, eanupc::ean13Layout(), eanUpcSource());
}
