// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QPen>
#include <zint.h>

// Sizes and paints one row of bars with an optional text line below, also for callers with their
// own frame. centreBarsUnderText leaves its result in barsOffset, which paintBars and
// paintTextLine then read, so it has to run first.
FitPair ZintWrapper::fitLinear(double width, double height)
{
    const int columns = columnCount();
    if (!settings.showText)
        return {width / columns, height};
    const double textW = textWidth();
    const double textH = textHeight();
    const double m = (width >= textW ? width : textW) / columns;
    // With height 50, text 12 and gap 2 the bars get 36; when less than one module would remain,
    // they stay one module high.
    const double barH =
        height >= textH + settings.textGap + m ? height - textH - settings.textGap : m;
    return {m, barH};
}

void ZintWrapper::centreBarsUnderText()
{
    // Clears an offset left by an earlier paint with text.
    if (!settings.showText) {
        barsOffset = 0;
        return;
    }
    const double textW = textWidth();
    const double barsW = columnCount() * settings.moduleWidth;
    // Text 240 wide over bars 200 wide gives 20.
    barsOffset = barsW > textW ? 0 : (textW - barsW) / 2;
}

void ZintWrapper::paintBars(QPainter* painter)
{
    const double bars = settings.barHeight;
    paintRows(painter, barsOffset, 1, [bars](int) { return bars; });
}

void ZintWrapper::paintTextLine(QPainter* painter, double x, double y)
{
    // An empty line draws nothing, and is not measured: measuring loads the font.
    const QString text = settings.showText ? humanReadableText() : QString();
    if (text.isEmpty())
        return;
    painter->save();
    {
        const double textW = textWidth();
        const double textH = textHeight();
        const double barsW = columnCount() * settings.moduleWidth;
        painter->setPen(QPen(settings.foregroundColor));
        painter->setFont(settings.textFont);
        // A nonzero offset means the text is wider than the bars, so it starts at 0 and x is
        // ignored; at zero it is centred on bars starting at x.
        const double left = barsOffset == 0 ? x + (barsW - textW) / 2 : 0;
        drawTextGuarded(painter, QRectF(left, y + settings.textGap, textW, textH), Qt::AlignCenter,
                        text);
    }
    painter->restore();
}

void ZintWrapper::paintBarsWithText(QPainter* painter)
{
    paintBars(painter);
    paintTextLine(painter, 0, settings.barHeight);
}

void ZintWrapper::paintLinear(QPainter* painter)
{
    centreBarsUnderText();
    paintBarsWithText(painter);
}
