// SPDX-License-Identifier: BSD-3-Clause
#include "symbolmode.h"

#include "output.h"
#include "settingtable.h"
#include "zintwrapper.h"

#include <QPainter>
#include <cmath>

namespace
{

constexpr double kMaxModuleWidth = 1000;
constexpr int kMaxSide = 20000;
// Bars this many modules high when painting at a module width and no bar height is given.
constexpr double kDefaultBarModules = 50;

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

// Paints at the given module width: the image is the natural size, rounded up to whole pixels.
bool sizeByModule(ZintWrapper& wrapper, const SymbolRequest& request, QSize* size, QString* error)
{
    wrapper.setModuleWidth(request.moduleWidth);
    if (!setsBarHeight(request))
        wrapper.setBarHeight(kDefaultBarModules * request.moduleWidth);
    const QSizeF natural = wrapper.naturalSize();
    const double width = std::ceil(natural.width());
    const double height = std::ceil(natural.height());
    if (width > kMaxSide || height > kMaxSide) {
        *error = QStringLiteral("the symbol would be %1x%2 pixels, more than %3 on a side")
                     .arg(width)
                     .arg(height)
                     .arg(kMaxSide);
        return false;
    }
    *size = QSize(int(width), int(height));
    return true;
}

} // namespace

bool parseModuleWidth(const QString& text, double* moduleWidth)
{
    bool ok = false;
    *moduleWidth = text.toDouble(&ok);
    return ok && *moduleWidth > 0 && *moduleWidth <= kMaxModuleWidth;
}

bool renderSymbol(const SymbolRequest& request, QString* error)
{
    ZintWrapper wrapper;
    if (!applySettings(wrapper, request, error))
        return false;
    if (!wrapper.encode()) {
        *error = QStringLiteral("libzint cannot encode the data: %1").arg(wrapper.errorText());
        return false;
    }
    QSize size = request.area;
    if (request.moduleWidth > 0) {
        if (!sizeByModule(wrapper, request, &size, error))
            return false;
    } else {
        wrapper.fitToArea(size.width(), size.height());
    }
    if (wrapper.naturalSize().isEmpty() || size.isEmpty()) {
        *error = QStringLiteral("symbology %1 paints nothing with these settings")
                     .arg(wrapper.symbology());
        return false;
    }
    return writeOutput(
        request.output, size,
        [&wrapper](QPainter* painter, const QRectF& area) { wrapper.render(painter, area); },
        error);
}
