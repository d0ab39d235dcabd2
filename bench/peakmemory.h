// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_PEAKMEMORY_H
#define VARNEL_BENCH_PEAKMEMORY_H

#include <QByteArrayList>
#include <QString>

// Peak resident memory of a program run with these arguments, in KiB; -1 when it could not run
// or failed.
long peakKiB(const QByteArray& program, const QByteArrayList& arguments);

struct RenderPeaks {
    long card = -1;     // varnel-render, the card at 1200x1200
    long baseline = -1; // varnel-render at 64x64: Qt's own share
    long barcode = -1;  // VarnelBarcode painting a QR code without text into 1200x1200
    long fontless = -1; // the same image painted by a Qt program that touches no font
};

// The render tool's peaks, and this very program's (self) in its two peak modes.
RenderPeaks measureRenderPeaks(const QString& tool, const QString& card, const QString& self);

// The 1200x1200 card against the pixmap's own bytes plus Qt's baseline, and the QR code painted
// by VarnelBarcode against the program without fonts.
QString peakMemoryReport(const RenderPeaks& peaks);

#endif
