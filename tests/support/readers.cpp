// SPDX-License-Identifier: BSD-3-Clause
// zbar's C++ headers clash with zxing's FormatError, so zbar comes first.
#include <zbar.h>

// Reads one barcode from an image with zxing-cpp or zbar and returns it as a Decoded. Both readers
// reduce the image to one grey byte per pixel and return a default Decoded when nothing is read;
// only the zxing reader fills in the GS1, ECI and sequence details. The define must precede the
// zxing header, so that its text comes as a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ReadBarcode.h>

#include "readers.h"

#include <QPainter>

QImage onWhiteCanvas(const QImage& image, int margin)
{
    QImage canvas(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(margin, margin, image);
    return canvas;
}

Decoded readWithZxing(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view points into gray's pixels without copying them, so gray must outlive the read. The
    // row stride is passed because QImage pads rows to 4 bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, gray.bytesPerLine());
    const auto hints =
        ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Any).setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    Decoded decoded;
    decoded.text = QString::fromStdString(result.text());
    decoded.format = QString::fromStdString(ZXing::ToString(result.format()));
    decoded.symbologyIdentifier = QString::fromStdString(result.symbologyIdentifier());
    decoded.gs1 = result.contentType() == ZXing::ContentType::GS1;
    decoded.eci = result.hasECI();
    decoded.readerInit = result.readerInit();
    decoded.sequenceIndex = result.sequenceIndex();
    decoded.sequenceSize = result.sequenceSize();
    decoded.sequenceId = QString::fromStdString(result.sequenceId());
    return decoded;
}

Decoded readWithZbar(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Y800 wants tightly packed rows.
    QByteArray packed;
    packed.reserve(gray.width() * gray.height());
    // Copying row by row drops that padding: 101 pixels occupy 104 bytes in gray but 101 here.
    for (int y = 0; y < gray.height(); ++y)
        packed.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_EAN2, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_EAN5, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image zimage(unsigned(gray.width()), unsigned(gray.height()), "Y800", packed.constData(),
                       unsigned(packed.size()));
    // A negative result means an error and 0 means no symbol.
    if (scanner.scan(zimage) <= 0)
        return {};
    // Only the first symbol is reported, even if the scan found several.
    const auto symbol = zimage.symbol_begin();
    Decoded decoded;
    decoded.text = QString::fromStdString(symbol->get_data());
    decoded.format = QString::fromStdString(symbol->get_type_name());
    zimage.set_data(nullptr, 0);
    return decoded;
}
