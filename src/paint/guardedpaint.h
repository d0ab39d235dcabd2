// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_GUARDEDPAINT_H
#define VARNEL_GUARDEDPAINT_H

#include "runmerger.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QVector>
#include <memory>

class QPainter;
class PaintRecording;
struct FillState;

// Settings that a caller computed can make geometry NaN, infinite or astronomically large. Qt
// takes such coordinates without a word and paints garbage or overflows inside, so every fill
// and every text of a symbol goes through these: what Qt cannot reach is left unpainted and the
// background stays.

// Qt 5's raster engine, which paints every QImage and QPixmap, fills no pixel at or past this
// many device pixels from the device's origin, in either direction (measured: a fill of a
// 1 x 100 000 image stops there).
constexpr int kRasterReach = 32767;

// Whether Qt's raster engine paints every pixel of a device of that many device pixels.
bool rasterPaintsWhole(QSize pixels);

// Whether the painter's engine paints every pixel of area that lies on its device: false only
// for a raster device larger than kRasterReach that area covers past it.
bool paintsWhole(const QPainter* painter, const QRectF& area);

// Whether every edge of rect, in device coordinates, is finite and within Qt's reach.
bool isPaintable(const QPainter* painter, const QRectF& rect);

// While one lives, the fills and texts on its painter skip the test of each rectangle: its owner
// has found the whole of what will be painted within reach. One per thread at a time.
class UncheckedPainting
{
public:
    UncheckedPainting(const QPainter* painter, bool withinReach);
    ~UncheckedPainting();
    UncheckedPainting(const UncheckedPainting&) = delete;
    UncheckedPainting& operator=(const UncheckedPainting&) = delete;

private:
    const QPainter* previous;
};

// What a styled painting gave its device: its fills in device coordinates, as filled, and its
// texts with the transform, font, pen and background they were drawn with. Painting it again on
// a painter in the same state paints the same pixels and shapes without working any of it out.
// Complete unless something was painted past the style (a rotated painter, a patterned brush).
class PaintRecording
{
public:
    bool isComplete() const { return complete; }
    void clear();
    void replay(QPainter* painter) const;

    void addFills(QVector<QRectF> rects, const QBrush& brush);
    void addText(const QPainter* painter, const QRectF& zone, int flags, const QString& text);
    void spoil() { complete = false; }

private:
    struct Step {
        QBrush brush;
        QVector<QRectF> fills; // a text when empty
        QTransform transform;
        QFont font;
        QPen pen;
        QBrush background;
        QRectF zone;
        int flags = 0;
        QString text;
    };
    QVector<Step> steps;
    bool complete = true;
};

// How the fills of a symbol reach the device. Joined, the touching modules go out as the few
// rectangles RunMerger gives, so that vector and antialiased output shows no seams between them;
// snapped, every edge lies on a device pixel, so that modules a whole number of device pixels
// wide stay exactly that wide. Both leave the covered area as it is.
struct FillStyle {
    bool joinRuns = false;
    bool snapToPixels = false;
    // Where the fills and texts that the style gives the device are kept, if anywhere.
    PaintRecording* recording = nullptr;
};

// While one lives, the solid fills on its painter take its style. Joined fills are collected in
// device coordinates and painted before any text and when it ends, so that texts are painted
// over them as before. One per thread at a time; a default style changes nothing.
class StyledFills
{
public:
    StyledFills(QPainter* painter, FillStyle style);
    ~StyledFills();
    StyledFills(const StyledFills&) = delete;
    StyledFills& operator=(const StyledFills&) = delete;

private:
    std::unique_ptr<FillState> state;
    FillState* previous = nullptr;
};

void fillGuarded(QPainter* painter, const QRectF& rect, const QBrush& brush);
// The dark modules of a grid of square modules moduleWidth wide, joined already: a style that
// joins them fills the blocks as they are, any other fills them one by one as above.
void fillGridGuarded(QPainter* painter, const GridBlocks& blocks, double moduleWidth,
                     const QBrush& brush);
void drawTextGuarded(QPainter* painter, const QRectF& zone, int flags, const QString& text);

#endif
