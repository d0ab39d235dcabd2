// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_SETTINGTABLE_H
#define VARNEL_SETTINGTABLE_H

#include <QString>
#include <QStringList>

class ZintWrapper;

// Applies one "name=value" assignment of a wrapper setting; on an unknown name or a value that
// does not parse, changes nothing and says why in one line.
bool applySetting(ZintWrapper& wrapper, const QString& assignment, QString* error);

// The name part of an assignment.
QString settingName(const QString& assignment);

QStringList settingNames();

#endif
