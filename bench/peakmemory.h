// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_PEAKMEMORY_H
#define VARNEL_BENCH_PEAKMEMORY_H

#include <QString>

// Peak resident memory of varnel-render painting the card into a side x side image, in KiB;
// -1 when it could not run or failed.
long renderPeakKiB(const QString& tool, const QString& card, int side);

struct RenderPeaks {
    long card = -1;     // 1200x1200
    long baseline = -1; // 1x1: Qt's own share
};

RenderPeaks measureRenderPeaks(const QString& tool, const QString& card);

// The 1200x1200 peak against the pixmap's own bytes plus Qt's baseline.
QString peakMemoryReport(const RenderPeaks& peaks);

#endif
