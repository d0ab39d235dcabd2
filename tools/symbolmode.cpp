// SPDX-License-Identifier: BSD-3-Clause
#include "symbolmode.h"

#include "measures_p.h"
#include "output.h"
#include "settingtable.h"
#include "varnelbarcode_p.h"
#include "zintwrapper.h"

#include <QPainter>
#include <cmath>

namespace
{

bool applySettings(ZintWrapper& wrapper, const SymbolRequest& request, QString* error)
{
    wrapper.setSymbology(request.symbology);
    wrapper.setData(request.data);
    wrapper.setPrimaryMessage(request.primary);
    for (const QString& assignment : request.assignments) {
        if (!applySetting(wrapper, assignment, error))
            return false;
    }
    return true;
}

bool setsBarHeight(const SymbolRequest& request)
{
    for (const QString& assignment : request.assignments) {
        if (settingName(assignment) == QLatin1String("barHeight"))
            return true;
    }
    return false;
}

bool isWithinSides(double width, double height)
{
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 &&
           width <= kMaxSide && height <= kMaxSide;
}

bool checkSides(const QSizeF& natural, QString* error)
{
    if (isWithinSides(natural.width(), natural.height()))
        return true;
    *error = QStringLiteral("the symbol would be %1x%2 units; varnel-render paints from above 0 to "
                            "%3 on a side")
                 .arg(natural.width())
                 .arg(natural.height())
                 .arg(kMaxSide);
    return false;
}

// The painting is the symbol only when its modules are wide enough to show and the whole symbol
// lies within what the tool paints.
bool checkGeometry(ZintWrapper& wrapper, QString* error)
{
    const double module = wrapper.moduleWidth();
    if (!(module >= kMinModuleWidth)) {
        *error = QStringLiteral("the modules would be %1 units wide, less than %2: nothing of the "
                                "symbol would show")
                     .arg(module)
                     .arg(kMinModuleWidth);
        return false;
    }
    const QSizeF natural = wrapper.naturalSize();
    if (!checkSides(natural, error))
        return false;
    return true;
}

// Paints at the given module width: the image is the natural size, rounded up to whole pixels.
void sizeByModule(ZintWrapper& wrapper, const SymbolRequest& request, QSize* size)
{
    wrapper.setModuleWidth(request.moduleWidth);
    if (!setsBarHeight(request))
        wrapper.setBarHeight(kDefaultBarHeight * request.moduleWidth);
    const QSizeF natural = wrapper.naturalSize();
    if (isWithinSides(natural.width(), natural.height()))
        *size = QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
}

bool encodeForPainting(ZintWrapper& wrapper, QString* error)
{
    if (!wrapper.encode()) {
        *error = QStringLiteral("libzint cannot encode the data: %1").arg(wrapper.errorText());
        return false;
    }
    const QString failure = wrapper.paintFailure();
    if (!failure.isEmpty()) {
        *error = QStringLiteral("symbology %1 cannot be painted with this data and these "
                                "settings: %2")
                     .arg(wrapper.symbology())
                     .arg(failure);
        return false;
    }
    return true;
}

// A file's units: pixels at the request's resolution, or points for PDF and SVG.
double unitsPerInch(const SymbolRequest& request)
{
    return isRasterOutput(request.output) && request.dpi > 0 ? request.dpi : 72;
}

// The size of the file that holds the barcode: its natural size at the module width in
// millimetres, or at the module width, or the fitted area.
bool barcodeArea(const VarnelBarcode& barcode, const SymbolRequest& request, QSize* size,
                 QString* error)
{
    QSizeF natural;
    if (request.moduleMM > 0)
        natural =
            barcode.naturalSizeMM(request.moduleMM) * (unitsPerInch(request) / kMillimetresPerInch);
    else if (request.moduleWidth > 0)
        natural = barcode.naturalSize(request.moduleWidth);
    else
        natural = QSizeF(request.area);
    if (!checkSides(natural, error))
        return false;
    *size = QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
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

// In a raster file the modules are whole pixels, as the barcode snaps them there: the file is
// sized for the width it will paint.
double wholePixelMM(const SymbolRequest& request)
{
    if (!isRasterOutput(request.output) || request.dpi <= 0)
        return request.moduleMM;
    const double pixels = std::round(request.moduleMM * request.dpi / kMillimetresPerInch);
    return pixels >= 1 ? pixels * kMillimetresPerInch / request.dpi : request.moduleMM;
}

// Painted as VarnelBarcode paints, which gives the quiet zone and physical sizes; the wrapper's
// settings come over whole.
bool renderBarcode(const ZintWrapper& wrapper, SymbolRequest request, QString* error)
{
    if (request.moduleMM > 0)
        request.moduleMM = wholePixelMM(request);
    VarnelBarcode barcode;
    if (!VarnelBarcodeInternal::adoptSettings(&barcode, wrapper.currentSettings())) {
        *error = QStringLiteral("symbology %1 has no quiet zone or physical size in varnel; "
                                "leave out --quiet-zone and --module-mm")
                     .arg(wrapper.symbology());
        return false;
    }
    barcode.setQuietZoneEnabled(request.quietZone != SymbolRequest::Zone::Off);
    if (!barcode.isValid()) {
        *error = barcode.errorText();
        return false;
    }
    QSize size;
    if (!barcodeArea(barcode, request, &size, error))
        return false;
    return writeOutput(
        request.output, size, request.dpi,
        [&](QPainter* painter, const QRectF& area) {
            paintBarcode(barcode, request, painter, area);
        },
        error);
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

bool renderSymbol(const SymbolRequest& request, QString* error)
{
    ZintWrapper wrapper;
    if (!applySettings(wrapper, request, error) || !encodeForPainting(wrapper, error))
        return false;
    if (request.moduleMM > 0 || request.quietZone != SymbolRequest::Zone::Unset)
        return renderBarcode(wrapper, request, error);
    QSize size = request.area;
    if (request.moduleWidth > 0)
        sizeByModule(wrapper, request, &size);
    else
        wrapper.fitToArea(size.width(), size.height());
    if (!checkGeometry(wrapper, error))
        return false;
    return writeOutput(
        request.output, size, request.dpi,
        [&wrapper](QPainter* painter, const QRectF& area) { wrapper.render(painter, area); },
        error);
}
