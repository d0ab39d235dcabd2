// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_PAINTING_H
#define VARNEL_TEST_PAINTING_H

#include <QImage>
#include <QMetaType>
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

// Renders the wrapper as it stands (no fit) into the area, or an area at the device's origin.
void renderOn(ZintWrapper& wrapper, RecordingDevice& device, const QRectF& area);
void renderOn(ZintWrapper& wrapper, RecordingDevice& device, QSizeF area);

// How far a recorded text baseline may lie from where Qt lays the text out by itself.
constexpr double kTextTolerance = 0.01;

// Qt places text on a grid of 1/64 unit: a text box taken from a recorded baseline lies within
// this of where the painter asked for it.
constexpr double kTextGrid = 1.0 / 64;

// Empty when a text baseline lies where expected, within kTextTolerance; otherwise a
// description of the difference.
QString textMisplacement(QPointF actual, QPointF expected);

// A rectangle as "(x, y, w x h)", for failure messages.
QString describe(const QRectF& rect);

class VarnelBarcode;
// barcode fitted into rect on a recording device of 600 x 400: the first fill or shape it records
// outside rect (beyond rounding), described; "nothing painted" where it records the background
// alone;
// empty where every fill lies inside.
QString fillOutsideFitted(const VarnelBarcode& barcode, const QRectF& rect);

// Fails the running test unless the rectangles after the background are exactly the expected
// ones, in order, each filled with solid black.
void compareModules(const RecordingDevice& device, const QVector<QRectF>& expected);

// The EAN and UPC symbols, with their lengthened guard bars.
enum class EanUpc { Ean8, Ean13, UpcA, UpcE };
Q_DECLARE_METATYPE(EanUpc)

// Whether column k, counted from the symbol's first bar, belongs to a lengthened guard; UPC
// lengthens the outer digits' bars with the guards.
bool isGuardColumn(EanUpc symbol, int k);

// The bars of row 0 as an EAN or UPC symbol places them without an add-on: 10 modules of margin
// in, the guards lengthened by the guard extension.
QVector<QRectF> expectedEanUpcBars(ZintWrapper& wrapper, EanUpc symbol);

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

// The box that a recorded text item's line covers, from its baseline origin: the advance of its
// text and the font's height.
QRectF textBox(const RecordedText& text);

// The bounding box of the rectangles painted after the background.
QRectF paintedBounds(const RecordingDevice& device);

// Empty when the text line lies one gap below the bars: centred under them when they are at least
// as wide as the text, from x = 0 otherwise; else what differs.
QString textLineMismatch(const RecordedText& text, const QRectF& bars, double gap);

// A one-row painting as the recorder saw it: the width of a module (every bar is one module wide),
// the bars' extent, the bottom of the ordinary bars (the shortest) and of the lengthened ones (the
// lowest), and the box of the text line, null without text.
struct BarRowLayout {
    double module = 0;
    QRectF bars;
    double barsBottom = 0;
    double lowest = 0;
    QRectF text;
};
BarRowLayout barRowLayout(const RecordingDevice& device);

// Fails the running test unless the bars of an EAN or UPC frame lie 10 modules in from each side
// of the area, its guards reach the extension below the other bars and, without text, nothing but
// bars is painted and the guards end at the area's bottom.
void checkEanUpcFrame(const RecordingDevice& device, QSizeF area, double extension, bool showText);

// Fits the wrapper, which shows its text, into areas of the width and of heights around the
// lowest that leaves its bars one module high, and fails the running test unless each painting
// keeps the fit's promise: the module width does not follow the height, the text line lies one
// gap under the bars and ends at the area's bottom, and in a lower area the bars are one module
// high and the text runs past the bottom.
void checkFitInALowArea(ZintWrapper& wrapper, double width);

// The size of a font as Qt reports it, pixel and point size, for comparisons.
QString fontSize(const QFont& font);

#endif
