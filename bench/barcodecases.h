// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_BARCODECASES_H
#define VARNEL_BENCH_BARCODECASES_H

#include "cases.h"

// The public barcode class: the example card as a QR code fitted into 400x400, once by a barcode
// made afresh for each painting and once by one barcode painted again and again.
std::vector<BenchCase> barcodeCases();

void paintWithBarcode(const BenchCase& benchCase, QPaintDevice* device);

#endif
