// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_H
#define VARNEL_H

#include "varnel_export.h"

#include <QString>

class QPixmap;

// Paints a contact card (vCard text) as a QR code across a pixmap.
class VARNEL_EXPORT Varnel
{
public:
    Varnel();

    // Paints text as a QR code over the whole pixmap; when the text cannot be encoded the
    // pixmap shows the encoder's error text instead. A null pointer or a null pixmap is left alone.
    static void generateVarnel(const QString& text, QPixmap* pixmap);
};

#endif
