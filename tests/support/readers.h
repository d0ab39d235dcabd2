// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_READERS_H
#define VARNEL_TEST_READERS_H

#include <QImage>
#include <QString>

// What a reader made of an image: empty text when it found nothing.
struct Decoded {
    QString text;
    QString format;
    // What zxing-cpp reports beside the text (zbar leaves them at their defaults): the symbology
    // identifier ("]d2" for GS1 Data Matrix), GS1 content, an ECI, reader initialisation and the
    // 0-based index, count and ID of a structured append (-1 outside one).
    QString symbologyIdentifier;
    bool gs1 = false;
    bool eci = false;
    bool readerInit = false;
    int sequenceIndex = -1;
    int sequenceSize = -1;
    QString sequenceId;
    bool found() const { return !format.isEmpty(); }
};

// The image centred on a white canvas with the given margin, as a reader needs a quiet zone.
QImage onWhiteCanvas(const QImage& image, int margin);

// zxing-cpp, trying hard, any format; text as UTF-8.
Decoded readWithZxing(const QImage& image);

// zbar with every symbology (EAN add-ons included) enabled; the first symbol found.
Decoded readWithZbar(const QImage& image);

#endif
