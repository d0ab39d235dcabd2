// SPDX-License-Identifier: BSD-3-Clause
#include "symbolmode.h"

#include "output.h"
#include "settingtable.h"
#include "zintwrapper.h"

#include <QPainter>
#include <cmath>

namespace
{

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

bool isWithinSides(double width, double height)
{
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 &&
           width <= kMaxSide && height <= kMaxSide;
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
    if (!isWithinSides(natural.width(), natural.height())) {
        *error = QStringLiteral("the symbol would be %1x%2 units; varnel-render paints from above "
                                "0 to %3 on a side")
                     .arg(natural.width())
                     .arg(natural.height())
                     .arg(kMaxSide);
        return false;
    }
    return true;
}

// Paints at the given module width: the image is the natural size, rounded up to whole pixels.
void sizeByModule(ZintWrapper& wrapper, const SymbolRequest& request, QSize* size)
{
    wrapper.setModuleWidth(request.moduleWidth);
    if (!setsBarHeight(request))
        wrapper.setBarHeight(kDefaultBarModules * request.moduleWidth);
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

} // namespace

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
    QSize size = request.area;
    if (request.moduleWidth > 0)
        sizeByModule(wrapper, request, &size);
    else
        wrapper.fitToArea(size.width(), size.height());
    if (!checkGeometry(wrapper, error))
        return false;
    return writeOutput(
        request.output, size,
        [&wrapper](QPainter* painter, const QRectF& area) { wrapper.render(painter, area); },
        error);
}
