// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_SYMBOLMODE_H
#define VARNEL_SYMBOLMODE_H

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// One barcode of any symbology that varnel paints, by libzint's number, painted into a file.
struct SymbolRequest {
    int symbology = 0;
    QByteArray data;
    QByteArray primary;
    // The data is GS1 element strings; escape sequences in it are read.
    bool gs1 = false;
    bool escape = false;
    QStringList assignments;
    // Fitted into an area of this size, unless a module width is given.
    QSize area;
    double moduleWidth = 0;
    // A module width in millimetres instead, and the resolution of a raster file.
    double moduleMM = 0;
    int dpi = 0;
    // The symbology's standard quiet zone: Unset leaves it out, as Off does.
    enum class Zone { Unset, On, Off } quietZone = Zone::Unset;
    // Degrees clockwise: 0, 90, 180 or 270.
    int rotation = 0;
    QString output;
};

// The range of --module, in drawing units: narrower modules paint nothing Qt shows.
constexpr double kMinModuleWidth = 0.01;
constexpr double kMaxModuleWidth = 1000;

// The range of --module-mm and of --dpi.
constexpr double kMinModuleMM = 0.05;
constexpr double kMaxModuleMM = 100;
constexpr int kMinDpi = 10;
constexpr int kMaxDpi = 10000;

// Parses a module width for painting at the symbol's natural size.
bool parseModuleWidth(const QString& text, double* moduleWidth);
bool parseModuleMM(const QString& text, double* moduleMM);
bool parseDpi(const QString& text, int* dpi);

// Encodes, sizes and paints the symbol into the request's file with VarnelBarcode; says why in
// one line when the settings, the data, the size or the file are refused, or when the file would
// not show the whole symbol readably, and then writes nothing.
bool renderSymbol(SymbolRequest request, QString* error);

#endif
