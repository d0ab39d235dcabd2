// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_FLOOR_H
#define VARNEL_BENCH_FLOOR_H

#include "cases.h"
#include "recorder.h"
#include "zintwrapper.h"

#include <QVector>

// A case's floor: its libzint rounds done bare, and the very rectangles and text items it paints,
// recorded once, filled and drawn straight into the device.
class BenchFloor
{
public:
    explicit BenchFloor(const BenchCase& benchCase);

    void run(QPaintDevice* device) const;
    // One bare round, its symbol kept for comparing.
    ZintSymbolPtr encodeBare() const;
    int rectCount() const { return rects.size(); }
    int textCount() const { return texts.size(); }

private:
    void paintBare(QPaintDevice* device) const;

    BenchCase benchCase;
    QVector<RecordedRect> rects;
    QVector<RecordedText> texts;
};

#endif
