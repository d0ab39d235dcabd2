// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_GUARDEDPAINT_H
#define VARNEL_GUARDEDPAINT_H

#include <QRectF>
#include <QString>

class QBrush;
class QPainter;

// Settings that a caller computed can make geometry NaN, infinite or astronomically large. Qt
// takes such coordinates without a word and paints garbage or overflows inside, so every fill
// and every text of a symbol goes through these: what Qt cannot reach is left unpainted and the
// background stays.

// Whether every edge of rect, in device coordinates, is finite and within Qt's reach.
bool isPaintable(const QPainter* painter, const QRectF& rect);

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush);
void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text);

#endif
