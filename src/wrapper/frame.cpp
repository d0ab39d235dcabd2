// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

Family familyOf(int symbology)
{
    switch (symbology) {
    case BARCODE_C25MATRIX:
    case BARCODE_C25INTER:
    case BARCODE_C25IATA:
    case BARCODE_C25LOGIC:
    case BARCODE_C25IND:
    case BARCODE_CODE39:
    case BARCODE_EAN128:
    case BARCODE_CODE128:
    case BARCODE_RSS14:
    case BARCODE_RSS_LTD:
    case BARCODE_RSS_EXP:
    case BARCODE_TELEPEN:
    case BARCODE_MSI_PLESSEY:
    case BARCODE_CODE128B:
    case BARCODE_EAN14:
    case BARCODE_PLESSEY:
    case BARCODE_HIBC_128:
    case BARCODE_HIBC_39:
        return Family::Linear;
    case BARCODE_EANX:
        return Family::Ean;
    case BARCODE_UPCA:
        return Family::UpcA;
    case BARCODE_UPCE:
        return Family::UpcE;
    case BARCODE_PDF417:
    case BARCODE_PDF417TRUNC:
    case BARCODE_MICROPDF417:
    case BARCODE_HIBC_PDF:
    case BARCODE_HIBC_MICPDF:
        return Family::Pdf417;
    case BARCODE_QRCODE:
    case BARCODE_DATAMATRIX:
    case BARCODE_AZTEC:
    case BARCODE_MICROQR:
    case BARCODE_HIBC_DM:
    case BARCODE_HIBC_QR:
    case BARCODE_HIBC_AZTEC:
    case BARCODE_AZRUNE:
        return Family::Matrix;
    case BARCODE_RSS14STACK:
        return Family::DataBarStacked;
    case BARCODE_RSS14STACK_OMNI:
    case BARCODE_RSS_EXPSTACK:
        return Family::DataBarMultiRow;
    case BARCODE_EANX_CC:
        return Family::EanComposite;
    case BARCODE_EAN128_CC:
    case BARCODE_RSS14_CC:
    case BARCODE_RSS_LTD_CC:
    case BARCODE_RSS_EXP_CC:
        return Family::LinearComposite;
    case BARCODE_UPCA_CC:
    case BARCODE_UPCE_CC:
        return Family::UpcComposite;
    case BARCODE_RSS14STACK_CC:
    case BARCODE_RSS14_OMNI_CC:
    case BARCODE_RSS_EXPSTACK_CC:
        return Family::StackedComposite;
    default:
        return Family::None;
    }
}

void ZintWrapper::fitToArea(double width, double height)
{
    const double w = std::fabs(width);
    const double h = std::fabs(height);
    if (!encode())
        return;
    const FitPair fit = fitFamily(w, h);
    settings.moduleWidth = fit.moduleWidth;
    settings.barHeight = fit.barHeight;
}

FitPair ZintWrapper::fitFamily(double width, double height)
{
    switch (familyOf(encodedSymbology())) {
    case Family::Linear:
        return fitLinear(width, height);
    case Family::Ean:
        return fitEan(width, height);
    case Family::UpcA:
    case Family::UpcE:
        return fitUpc(width, height);
    case Family::Pdf417: {
        const double m = fitPdf417(width, height);
        return {m, m * settings.rowHeightRatio};
    }
    case Family::Matrix: {
        const double m = fitMatrix(width, height);
        return {m, m};
    }
    case Family::DataBarStacked:
        return fitDataBarStacked(width, height);
    case Family::DataBarMultiRow:
        return fitDataBarMultiRow(width, height);
    case Family::EanComposite:
    case Family::UpcComposite:
        return fitEanUpcComposite(width, height);
    case Family::LinearComposite:
        return fitLinearComposite(width, height);
    case Family::StackedComposite:
        return fitStackedComposite(width, height);
    case Family::None:
        break;
    }
    return {0, 0};
}

void ZintWrapper::render(QPainter* painter, QRectF area)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBackground(backgroundBrush);
    fillGuarded(painter, area, backgroundBrush);
    painter->translate(area.topLeft());
    if (encode())
        paintFamily(painter);
    else
        drawMessage(painter, errorText());
    painter->restore();
}

QString ZintWrapper::paintFailure()
{
    if (!encode())
        return errorText();
    switch (familyOf(encodedSymbology())) {
    case Family::None:
        return QStringLiteral("error: Symbology Not Painted by varnel");
    case Family::Ean:
        if (settings.eanVariant < 0 || settings.eanVariant > 3)
            return QStringLiteral("error: Invalid EAN Variant");
        if (!eanLengthFits(settings.eanVariant, settings.data))
            return QString::fromLatin1(kEanLengthError);
        break;
    case Family::EanComposite:
        if ((settings.eanVariant != 2 && settings.eanVariant != 3) ||
            !eanLengthFits(settings.eanVariant, settings.primaryMessage))
            return QString::fromLatin1(kLinearLengthError);
        break;
    default:
        break;
    }
    return {};
}

void ZintWrapper::paintFamily(QPainter* painter)
{
    switch (familyOf(encodedSymbology())) {
    case Family::Linear:
        paintLinear(painter);
        break;
    case Family::Ean:
        paintEan(painter);
        break;
    case Family::UpcA:
        paintUpcA(painter);
        break;
    case Family::UpcE:
        paintUpcE(painter);
        break;
    case Family::Pdf417:
        paintPdf417(painter);
        break;
    case Family::Matrix:
        paintMatrix(painter);
        break;
    case Family::DataBarStacked:
        paintDataBarStacked(painter);
        break;
    case Family::DataBarMultiRow:
        paintDataBarMultiRow(painter);
        break;
    case Family::EanComposite:
        paintEanComposite(painter);
        break;
    case Family::LinearComposite:
        paintLinearComposite(painter);
        break;
    case Family::UpcComposite:
        paintUpcComposite(painter);
        break;
    case Family::StackedComposite:
        paintStackedComposite(painter);
        break;
    case Family::None:
        break;
    }
}

void ZintWrapper::drawMessage(QPainter* painter, const QString& text)
{
    painter->save();
    messageFont.setPointSize(12);
    QPen pen;
    pen.setWidth(1);
    pen.setColor(Qt::black);
    painter->setPen(pen);
    painter->setFont(messageFont);
    const QFontMetricsF metrics(messageFont);
    const QRectF rect(0, 0, metrics.horizontalAdvance(text), metrics.height());
    drawTextGuarded(painter, rect, Qt::AlignLeft, text);
    painter->restore();
}

double ZintWrapper::fitMatrix(double width, double height)
{
    const int rows = rowCount();
    const int columns = columnCount();
    const double a = width / columns;
    const double b = height / rows;
    return b <= a ? a : b;
}

void ZintWrapper::paintMatrix(QPainter* painter)
{
    // A matrix symbol has no text line to centre under, so it never takes the shift that an
    // earlier linear symbol left behind.
    const double m = settings.moduleWidth;
    for (int r = 0; r < symbol->rows; ++r) {
        for (int c = 0; c < symbol->width; ++c) {
            if (isModuleSet(r, c))
                fillGuarded(painter, QRectF(c * m, r * m, m, m), foregroundBrush);
        }
    }
}
