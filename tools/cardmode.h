// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_CARDMODE_H
#define VARNEL_CARDMODE_H

#include <QByteArray>
#include <QSize>
#include <QString>

// The most bytes a card may have: a QR code holds at most 7089 digits or 2953 bytes.
constexpr qint64 kMaxCardBytes = 8192;

// Reads a vCard from the file, or from standard input for "-": at most kMaxCardBytes of UTF-8
// text without NUL bytes, never reading more than one byte past that bound. Says why in one line
// when it cannot.
bool readCard(const QString& path, bool stdinClosed, QByteArray* card, QString* error);

// Paints the card into the file as Varnel::generateVarnel paints it over a pixmap of that size
// (a PDF or SVG gets the same modules as shapes); says why in one line when the card cannot be
// encoded, or when the file would cut the symbol or have modules below a pixel, and then writes
// nothing.
bool renderCard(const QByteArray& card, const QSize& size, const QString& output, QString* error);

#endif
