// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_GS1_H
#define VARNEL_GS1_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// GS1 element strings: application identifiers (AIs) with their data, as "[01]09506000134352"
// or "(01)09506000134352", checked against the table of AIs (gs1.cpp).
namespace gs1
{

// How the AIs of an element string are marked.
enum class Notation { Brackets, Parentheses };

// Why elementString is not valid GS1 data: the AIs are not marked, an AI is unknown, or its data
// has the wrong length or characters, a wrong check digit or a date that does not exist. The
// message names the AI. Empty when every AI and its data are valid.
QString check(const QByteArray& elementString, Notation notation);

// The mod-10 check digit of the GS1 keys (GTIN, SSCC, GLN...) for digits, without the check digit
// itself; -1 when digits holds anything but digits.
int checkDigit(const QByteArray& digits);

// Every AI of the table, in ascending order: for tests and documentation.
QStringList knownAis();

// A valid value for ai, built from its format: short, or with every component at its longest;
// empty for an unknown AI. For tests.
QByteArray sampleValue(const QString& ai, bool longest = false);

} // namespace gs1

#endif
