// SPDX-License-Identifier: BSD-3-Clause
#include "symbolmode.h"

#include "measures_p.h"
#include "output.h"
#include "settingtable.h"
#include "symbologytable_p.h"
#include "varnelbarcode.h"

#include <QPainter>
#include <cmath>

namespace
{

// Points, the unit of a PDF page and of the tool's SVG files, in an inch.
constexpr double kPointsPerInch = 72;

bool isWhole(double value)
{
    return value == std::floor(value);
}

// Drawing units a module spans: the module width asked for, or 1 where the barcode sizes itself
// (where the tool takes no bar height).
double unitsPerModule(const SymbolRequest& request)
{
    return request.moduleWidth > 0 ? request.moduleWidth : 1;
}

bool applySettings(VarnelBarcode& barcode, const SymbolRequest& request, QString* error)
{
    const SymbologyRow* row = rowOfZint(request.symbology);
    if (!row) {
        *error = QStringLiteral("symbology %1 is not one varnel paints").arg(request.symbology);
        return false;
    }
    barcode.setSymbology(row->symbology);
    if (request.gs1)
        barcode.setGs1Data(QString::fromUtf8(request.data));
    else
        barcode.setData(request.data);
    barcode.setEscapeSequencesEnabled(request.escape);
    barcode.setPrimaryMessage(QString::fromUtf8(request.primary));
    barcode.setQuietZoneEnabled(request.quietZone == SymbolRequest::Zone::On);
    barcode.setOrientation(request.rotation);
    // A module width that is not a whole number of pixels is painted as asked, not rounded.
    if (request.moduleWidth > 0 && !isWhole(request.moduleWidth))
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
    for (const QString& assignment : request.assignments) {
        if (!applySetting(barcode, assignment, unitsPerModule(request), error))
            return false;
    }
    if (!barcode.isValid()) {
        *error = QStringLiteral("cannot encode the data: %1").arg(barcode.errorText());
        return false;
    }
    return true;
}

bool isWithinSides(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 &&
           size.height() > 0 && size.width() <= kMaxSide && size.height() <= kMaxSide;
}

bool checkSides(const QSizeF& natural, QString* error)
{
    if (isWithinSides(natural))
        return true;
    *error = QStringLiteral("the symbol would be %1x%2 units; varnel-render paints from above 0 to "
                            "%3 on a side")
                 .arg(natural.width())
                 .arg(natural.height())
                 .arg(kMaxSide);
    return false;
}

QSize wholeUnits(const QSizeF& size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QString sizeText(const QSizeF& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The narrowest module a file shows: one pixel of a raster image; in a PDF or SVG, which a
// viewer zooms, the tool's smallest module width.
double smallestModule(const SymbolRequest& request)
{
    return isRasterOutput(request.output) ? 1 : kMinModuleWidth;
}

// A module width in pixels, at least one: the barcode paints narrower ones as they are, and the
// image would not be readable.
bool checkModuleShows(double module, const SymbolRequest& request, QString* error)
{
    if (module >= smallestModule(request))
        return true;
    *error = isRasterOutput(request.output)
                 ? QStringLiteral("the modules would be %1 pixels wide, less than one: the image "
                                  "would not be readable")
                       .arg(module)
                 : QStringLiteral("the modules would be %1 units wide, less than %2: nothing of "
                                  "the symbol would show")
                       .arg(module)
                       .arg(kMinModuleWidth);
    return false;
}

bool fitError(const QSizeF& least, const SymbolRequest& request, QString* error)
{
    *error = QStringLiteral("the symbol does not fit %1: with modules of %2 it is %3")
                 .arg(sizeText(request.area))
                 .arg(isRasterOutput(request.output) ? QStringLiteral("one pixel")
                                                     : QString::number(kMinModuleWidth))
                 .arg(sizeText(least));
    return false;
}

// The fit into --size: modules of at least a pixel, whole pixels where the file is raster, as the
// barcode snaps them there.
bool checkFit(const VarnelBarcode& barcode, const SymbolRequest& request, QString* error)
{
    const double module = barcode.moduleWidthToFit(QSizeF(request.area));
    if (module > 0 && module >= smallestModule(request))
        return true;
    const QSizeF least = barcode.naturalSize(smallestModule(request));
    if (least.isEmpty())
        return checkSides(least, error);
    if (module > 0)
        return fitError(least, request, error);
    // Nothing fits only where what does not scale with the modules is larger on its own.
    *error = QStringLiteral("the text line and its gap alone are larger than %1: nothing of the "
                            "symbol would show")
                 .arg(sizeText(request.area));
    return false;
}

// In a raster file the modules are whole pixels, as the barcode snaps them there: the file is
// sized for the width it paints, and refused when that is less than a pixel.
bool rasterModuleMM(SymbolRequest* request, QString* error)
{
    const double pixels = request->moduleMM * request->dpi / kMillimetresPerInch;
    if (std::round(pixels) < 1) {
        *error = QStringLiteral("the modules would be %1 pixels wide at %2 dpi, less than one: the "
                                "image would not be readable; give a larger --dpi or --module-mm")
                     .arg(pixels)
                     .arg(request->dpi);
        return false;
    }
    request->moduleMM = std::round(pixels) * kMillimetresPerInch / request->dpi;
    return true;
}

// A file's units: pixels at the request's resolution, or points for PDF and SVG.
double unitsPerInch(const SymbolRequest& request)
{
    return isRasterOutput(request.output) ? request.dpi : kPointsPerInch;
}

// The size of the file that holds the barcode: its natural size at the module width in
// millimetres, or at the module width, or the fitted area; after the checks that the painting
// would show the symbol whole.
bool fileSize(const VarnelBarcode& barcode, SymbolRequest* request, QSize* size, QString* error)
{
    QSizeF natural;
    if (request->moduleMM > 0) {
        if (isRasterOutput(request->output) && !rasterModuleMM(request, error))
            return false;
        natural = barcode.naturalSizeMM(request->moduleMM) *
                  (unitsPerInch(*request) / kMillimetresPerInch);
    } else if (request->moduleWidth > 0) {
        if (!checkModuleShows(request->moduleWidth, *request, error))
            return false;
        natural = barcode.naturalSize(request->moduleWidth);
    } else {
        if (!checkFit(barcode, *request, error))
            return false;
        natural = QSizeF(request->area);
    }
    if (!checkSides(natural, error))
        return false;
    *size = wholeUnits(natural);
    return true;
}

void paintBarcode(const VarnelBarcode& barcode, const SymbolRequest& request, QPainter* painter,
                  const QRectF& area)
{
    painter->fillRect(area, barcode.backgroundColor());
    if (request.moduleMM > 0)
        barcode.paintMM(painter, area.topLeft(), request.moduleMM);
    else if (request.moduleWidth > 0)
        barcode.paint(painter, area.topLeft(), request.moduleWidth);
    else
        barcode.paint(painter, area);
}

} // namespace

bool parseModuleMM(const QString& text, double* moduleMM)
{
    bool ok = false;
    *moduleMM = text.toDouble(&ok);
    return ok && *moduleMM >= kMinModuleMM && *moduleMM <= kMaxModuleMM;
}

bool parseDpi(const QString& text, int* dpi)
{
    bool ok = false;
    *dpi = text.toInt(&ok);
    return ok && *dpi >= kMinDpi && *dpi <= kMaxDpi;
}

bool parseModuleWidth(const QString& text, double* moduleWidth)
{
    bool ok = false;
    *moduleWidth = text.toDouble(&ok);
    return ok && *moduleWidth >= kMinModuleWidth && *moduleWidth <= kMaxModuleWidth;
}

bool renderSymbol(SymbolRequest request, QString* error)
{
    VarnelBarcode barcode;
    if (!applySettings(barcode, request, error))
        return false;
    QSize size;
    if (!fileSize(barcode, &request, &size, error))
        return false;
    return writeOutput(
        request.output, size, request.dpi,
        [&](QPainter* painter, const QRectF& area) {
            paintBarcode(barcode, request, painter, area);
        },
        error);
}
