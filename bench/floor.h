// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_FLOOR_H
#define VARNEL_BENCH_FLOOR_H

#include "cases.h"
#include "recorder.h"

#include <QVector>

struct zint_symbol;

// A case's floor: its libzint rounds done bare, and the very rectangles and text items it paints,
// recorded once, filled and drawn straight into the device.
class BenchFloor
{
public:
    explicit BenchFloor(const BenchCase& benchCase);

    void run(QPaintDevice* device) const;
    // One bare round without the delete, for comparing its symbol; the caller deletes it.
    zint_symbol* encodeBare() const;
    int rectCount() const { return rects.size(); }
    int textCount() const { return texts.size(); }

private:
    void paintBare(QPaintDevice* device) const;

    BenchCase benchCase;
    QVector<RecordedRect> rects;
    QVector<RecordedText> texts;
};

#endif
