#ifndef VARNEL_TEST_PAINTING_H
#define VARNEL_TEST_PAINTING_H

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

class ZintWrapper;
class RecordingDevice;

// Fits the wrapper to an area of the given size and renders it into a white image of that size.
QImage fitAndRender(ZintWrapper& wrapper, QSize size);

// Renders the wrapper as it stands (no fit) into an area at the device's origin.
void renderOn(ZintWrapper& wrapper, RecordingDevice& device, QSizeF area);

// Empty when a text baseline lies where expected, within Qt's 1/64 pixel glyph grid; otherwise
// a description of the difference.
QString textMisplacement(QPointF actual, QPointF expected);

#endif
