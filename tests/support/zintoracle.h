// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_ZINTORACLE_H
#define VARNEL_TEST_ZINTORACLE_H

#include <QByteArray>
#include <QImage>

// libzint's own picture of a symbol, which tests compare the painting with: its raster at a whole
// number of pixels a module, without text and, unless withZones, without quiet zones, at the
// standard height where libzint knows one. Null when libzint does not encode or draw it.
QImage zintRaster(int zint, const QByteArray& data, int pixelsPerModule, bool withZones = false);

#endif
