// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_ZINTCOUNTER_H
#define VARNEL_BENCH_ZINTCOUNTER_H

// Calls of ZBarcode_Encode in this process so far, whoever made them.
int encodeCalls();

#endif
