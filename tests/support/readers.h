// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_READERS_H
#define VARNEL_TEST_READERS_H

#include <QImage>
#include <QString>

// What a reader made of an image: empty text when it found nothing.
struct Decoded {
    QString text;
    QString format;
    bool found() const { return !format.isEmpty(); }
};

// The image centred on a white canvas with the given margin, as a reader needs a quiet zone.
QImage onWhiteCanvas(const QImage& image, int margin);

// zxing-cpp, trying hard, any format; text as UTF-8.
Decoded readWithZxing(const QImage& image);

// zbar with every symbology (EAN add-ons included) enabled; the first symbol found.
Decoded readWithZbar(const QImage& image);

#endif
