// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_SYMBOLOGYNAME_H
#define VARNEL_SYMBOLOGYNAME_H

#include <QString>

// libzint's number of the symbology that text names: a number as it is, or, in any case and
// with or without spaces and punctuation, a name of the enum (QrCode), a display name ("QR
// Code") or the start of just one of them (qr). False, with a one-line error that names the
// closest match, for any other text.
bool parseSymbology(const QString& text, int* zint, QString* error);

// The symbology table, a line a symbology: enum name, libzint's number, family, quiet zone
// (left, right, top and bottom, in modules) and display name.
QString symbologyList();

#endif
