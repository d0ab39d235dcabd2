// SPDX-License-Identifier: BSD-3-Clause
#include "zintoracle.h"

#include <memory>
#include <zint.h>

namespace
{
// Call it after output_options is assigned and before encoding: the dot flag is added to that
// field, and a later assignment would drop it.
void setOptions(zint_symbol* symbol, const ZintOptionValues& options)
{
    if (options.option1)
        symbol->option_1 = options.option1;
    if (options.option2)
        symbol->option_2 = options.option2;
    if (options.option3)
        symbol->option_3 = options.option3;
    if (options.dotSize > 0) {
        symbol->output_options |= BARCODE_DOTTY_MODE;
        symbol->dot_size = options.dotSize;
    }
}
} // namespace

// For 4 pixels a module the scale becomes 2, which at two pixels a module gives the 4 asked for.
QImage zintRaster(int zint, const QByteArray& data, int pixelsPerModule, bool withZones,
                  ZintOptionValues options)
{
    // The deleter frees the symbol on every return, its bitmap included, so the pixels must be
    // copied out first.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                      ZBarcode_Delete);
    if (!symbol)
        return {};
    symbol->symbology = zint;
    symbol->input_mode = UNICODE_MODE;
    // Without the flag, libzint's own default quiet zones apply.
    symbol->output_options = (withZones ? 0 : BARCODE_NO_QUIET_ZONES) | COMPLIANT_HEIGHT;
    symbol->show_hrt = 0;
    // libzint's raster has two pixels a module at scale 1.
    symbol->scale = pixelsPerModule / 2.0f;
    setOptions(symbol.get(), options);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // Warnings rank below ZINT_ERROR and still give a picture. The drawing call is skipped when
    // encoding fails.
    if (ZBarcode_Encode(symbol.get(), bytes, data.size()) >= ZINT_ERROR ||
        ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR)
        return {};
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB32);
    const unsigned char* rgb = symbol->bitmap;
    for (int y = 0; y < image.height(); ++y) {
        // The bitmap holds three bytes a pixel, row after row without padding, so one pointer runs
        // through it all.
        for (int x = 0; x < image.width(); ++x, rgb += 3)
            image.setPixel(x, y, qRgb(rgb[0], rgb[1], rgb[2]));
    }
    return image;
}

ZintVector zintVector(int zint, const QByteArray& data, ZintOptionValues options)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                      ZBarcode_Delete);
    ZintVector shapes;
    if (!symbol)
        return shapes;
    symbol->symbology = zint;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    symbol->show_hrt = 0;
    // libzint's vector has two units a module at scale 1.
    symbol->scale = 0.5f;
    setOptions(symbol.get(), options);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // A failure returns the same empty lists as a symbol without hexagons or circles, so callers
    // should check that they got shapes.
    if (ZBarcode_Encode(symbol.get(), bytes, data.size()) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        return shapes;
    // These linked lists belong to the symbol and are copied before it is freed. At half scale the
    // two units of a module become 1, so coordinates and diameters need no conversion.
    for (const zint_vector_hexagon* h = symbol->vector->hexagons; h; h = h->next)
        shapes.hexagons.append({QPointF(h->x, h->y), h->diameter, 0});
    for (const zint_vector_circle* c = symbol->vector->circles; c; c = c->next)
        shapes.circles.append({QPointF(c->x, c->y), c->diameter, c->width});
    return shapes;
}
