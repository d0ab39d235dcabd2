// SPDX-License-Identifier: BSD-3-Clause
// Prints, as UTF-8, the text of the barcode in an image file, read as the tests read painted
// symbols (on a white margin, as a scanner needs a quiet zone); exits non-zero when the image does
// not load or holds nothing zxing-cpp reads.
#include "readers.h"

#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnel-scan IMAGE\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "varnel-scan: cannot load %s\n", argv[1]);
        return 1;
    }
    const Decoded decoded = readWithZxing(onWhiteCanvas(image, image.width() / 4));
    if (!decoded.found()) {
        std::fprintf(stderr, "varnel-scan: no barcode read in %s\n", argv[1]);
        return 1;
    }
    const QByteArray text = decoded.text.toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}
