// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_CASES_H
#define VARNEL_BENCH_CASES_H

#include <QByteArray>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class VarnelBarcode;

// One measured painting: either the exported entry on a pixmap, or the wrapper's fitToArea and
// render on an image, with the options that the wrapper hands libzint for its settings.
struct BenchCase {
    QString name;
    bool entry = false;
    QString card;
    int symbology = 0;
    QByteArray data;
    QByteArray primary;
    QSize size;
    // Fresh encodes that one painting consists of: fitToArea, the family's fit, render and the
    // text pieces that take the column count again.
    int encodes = 0;
    // libzint options as the wrapper's defaults set them; unset ones stay as ZBarcode_Create
    // leaves them.
    int option1 = kUnset;
    int option2 = kUnset;

    // Painted through the public barcode class (cases with a card and no entry): this barcode,
    // painted again, or a fresh one for each painting when null.
    bool viaBarcode = false;
    std::shared_ptr<VarnelBarcode> barcode;

    static constexpr int kUnset = -1000;
};

std::vector<BenchCase> benchCases();

class QPaintDevice;
class ZintWrapper;

void configureWrapper(ZintWrapper* wrapper, const BenchCase& benchCase);

// The case as the system paints it: the entry, or a wrapper fitted and rendered on the device.
void paintCase(const BenchCase& benchCase, QPaintDevice* device);
void paintWithWrapper(const BenchCase& benchCase, QPaintDevice* device);

#endif
