// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_PAINTING_H
#define VARNEL_TEST_PAINTING_H

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <QFont>
#include <QRectF>
#include <QVector>

class ZintWrapper;
class RecordingDevice;
struct RecordedRect;
struct RecordedText;

// Fits the wrapper to an area of the given size and renders it into a white image of that size.
QImage fitAndRender(ZintWrapper& wrapper, QSize size);

// Renders the wrapper as it stands (no fit) into an area at the device's origin.
void renderOn(ZintWrapper& wrapper, RecordingDevice& device, QSizeF area);

// Empty when a text baseline lies where expected, within Qt's 1/64 pixel glyph grid; otherwise
// a description of the difference.
QString textMisplacement(QPointF actual, QPointF expected);

// A text the test expects in a zone drawn with alignment flags.
struct ExpectedText {
    QString text;
    QRectF zone;
    int flags;
    QFont font;
};

// Empty when the recorded texts are exactly the expected ones, in order, each where Qt lays it
// out in its zone and in a font of the same family and size; otherwise what differs.
QString textsMismatch(const QVector<RecordedText>& texts, const QVector<ExpectedText>& expected);

// Empty when the recorded rectangles from index first on are exactly the expected ones, in order.
QString rectsMismatch(const QVector<RecordedRect>& rects, int first,
                      const QVector<QRectF>& expected);

// The size of a font as Qt reports it, pixel and point size, for comparisons.
QString fontSize(const QFont& font);

#endif
