// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_SETTINGTABLE_H
#define VARNEL_SETTINGTABLE_H

#include <QString>
#include <QStringList>

class VarnelBarcode;

// Applies one "name=value" assignment of a barcode setting; on an unknown name or a value that
// does not parse, changes nothing and says why in one line. Lengths are in drawing units;
// barHeight is one too, turned into modules at unitsPerModule (the module width painted at).
bool applySetting(VarnelBarcode& barcode, const QString& assignment, double unitsPerModule,
                  QString* error);

// The name part of an assignment.
QString settingName(const QString& assignment);

QStringList settingNames();

#endif
