// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_QUICKCASE_H
#define VARNEL_BENCH_QUICKCASE_H

#include <QStringList>
#include <map>
#include <string>

// A window of QML Barcode items whose content changes every frame, rendered by Qt Quick's
// software backend, beside its floor: the same barcodes changed and painted into images of the
// items' sizes, without the item, the scene graph or the window.
void registerQuickCase(int iterations);
void printQuickTable(const std::map<std::string, double>& microseconds);
// The faults of the case as the smoke run checks them: one encode a change, every item valid,
// the window showing the very pixels the floor paints.
QStringList quickCaseFaults();

#endif
