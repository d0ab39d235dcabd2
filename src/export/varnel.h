// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_H
#define VARNEL_H

#include "varnel_export.h"

#include <QString>

class QPixmap;

/*!
    \class Varnel
    \brief The Varnel class paints a contact card (vCard text) as a QR code across a pixmap.

    Varnel has no state: its one operation is the static generateVarnel(). The library keeps no
    files, reads no configuration, throws nothing and prints nothing.
*/
class VARNEL_EXPORT Varnel
{
public:
    /*!
        Constructs a Varnel object. It does nothing; generateVarnel() needs no object.
    */
    Varnel();

    /*!
        Paints \a text, encoded as UTF-8 and not parsed or validated, as a QR code over the whole
        of \a pixmap.

        The call must be made on the GUI thread, as Qt requires for painting on a QPixmap, and
        returns when the painting is done; nothing about the pixmap is kept.

        The whole pixmap is overwritten: it is filled white and the dark modules are painted black
        as squares of equal size, the top-left module at the pixmap's top-left corner. No quiet
        zone is added; a caller that needs one (four modules for QR code) leaves it around the
        pixmap. The modules are scaled so that the symbol fills the pixmap along its longer side;
        when the pixmap is not square, the symbol runs past the shorter side and that part is not
        seen.

        The pixmap is painted in device-independent pixels: a pixmap with a device pixel ratio of
        2 gets a symbol of the same logical size at twice the resolution. A ratio of 0, below 0 or
        not finite is taken as 1 for the painting and left on the pixmap as it was.

        When the text cannot be encoded (for instance when it is longer than a QR code holds),
        the pixmap is filled white and shows the encoder's error text, in black, at its top-left
        corner. No failure is reported otherwise.

        The pixmap is left as it was when \a pixmap is null, when it is a null pixmap, when
        another QPainter is active on it, and when a side is longer than 32767 device pixels:
        Qt 5 paints nothing past that, and a half-painted symbol would be worse than none.
    */
    static void generateVarnel(const QString& text, QPixmap* pixmap);
};

#endif
