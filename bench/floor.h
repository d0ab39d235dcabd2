// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_FLOOR_H
#define VARNEL_BENCH_FLOOR_H

#include "cases.h"
#include "recorder.h"
#include "zintwrapper.h"

#include <QVector>

class QPainter;

// A recorded text and the rectangle that puts its line, aligned top left, where it was.
struct FloorText {
    RecordedText text;
    QRectF zone;
};

QVector<FloorText> floorTexts(const QVector<RecordedText>& recorded);
// A recorded shape drawn with the call it was drawn with, in device coordinates.
void paintShape(QPainter* painter, const RecordedPath& shape);
// Each text drawn into its rectangle with alignment flags, in its font and colour.
void drawFloorTexts(QPainter* painter, const QVector<FloorText>& texts);

// A case's floor: its libzint rounds done bare, and the very rectangles, paths and texts it paints,
// recorded once, filled and drawn straight into the device. The texts go through the one call
// that draws text into a rectangle with alignment flags, as the system must draw them: that call
// lays the line out, which drawing the glyphs at their baseline would leave out.
class BenchFloor
{
public:
    explicit BenchFloor(const BenchCase& benchCase);

    void run(QPaintDevice* device) const;
    // One bare round, its symbol kept for comparing.
    ZintSymbolPtr encodeBare() const;
    int rectCount() const { return rects.size(); }
    int pathCount() const { return paths.size(); }
    int textCount() const { return texts.size(); }

private:
    void paintBare(QPaintDevice* device) const;

    BenchCase benchCase;
    QVector<RecordedRect> rects;
    QVector<RecordedPath> paths;
    QVector<FloorText> texts;
};

#endif
