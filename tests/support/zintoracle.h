// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_ZINTORACLE_H
#define VARNEL_TEST_ZINTORACLE_H

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QVector>

// libzint's own picture of a symbol, which tests compare the painting with: its raster at a whole
// number of pixels a module, without text and, unless withZones, without quiet zones, at the
// standard height where libzint knows one. Null when libzint does not encode or draw it.
// libzint's option_1, option_2 and option_3; 0 leaves an option as libzint creates it.
struct ZintOptionValues {
    int option1 = 0;
    int option2 = 0;
    int option3 = 0;
    // Above 0, a matrix symbol is drawn in dots of this diameter in modules.
    float dotSize = 0;
};
QImage zintRaster(int zint, const QByteArray& data, int pixelsPerModule, bool withZones = false,
                  ZintOptionValues options = {});

// A round or hexagonal shape of libzint's vector output, in modules from the symbol's corner: a
// hexagon's or dot's diameter, a ring's diameter and its width (0 for a disc or a hexagon).
struct ZintShape {
    QPointF centre;
    double diameter = 0;
    double width = 0;
};

// libzint's vector output without quiet zones: its hexagons and its circles.
struct ZintVector {
    QVector<ZintShape> hexagons;
    QVector<ZintShape> circles;
};
ZintVector zintVector(int zint, const QByteArray& data, ZintOptionValues options = {});

#endif
