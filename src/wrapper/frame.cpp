// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"
#include "guardedpaint.h"
#include "runmerger.h"
#include "styledfills.h"
#include "textresolution.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <iterator>

namespace
{
QString unpaintedSymbology(const ZintSettings&)
{
    return QStringLiteral("error: Symbology Not Painted by varnel");
}

QString eanFailure(const ZintSettings& settings)
{
    if (!isEanVariant(settings.eanVariant))
        return QStringLiteral("error: Invalid EAN Variant");
    if (!eanLengthFits(settings.eanVariant, settings.data))
        return QString::fromLatin1(kEanLengthError);
    return {};
}

// Only the EAN-8 and EAN-13 layouts take a composite, and the primary message is their data.
QString eanCompositeFailure(const ZintSettings& settings)
{
    const int variant = settings.eanVariant;
    if (!hasGuardedLayout(variant) || !eanLengthFits(variant, settings.primaryMessage))
        return QString::fromLatin1(kLinearLengthError);
    return {};
}

// The add-ons centre a whole text line; EAN-8 and EAN-13 write into their layouts' zones.
bool eanTextInZones(const ZintSettings& settings)
{
    return hasGuardedLayout(settings.eanVariant);
}

bool alwaysInZones(const ZintSettings&)
{
    return true;
}

// Whether font is still the very font kept, its resolved fields too: a font set again anew would
// be an equal copy.
bool isKeptFont(const QFont& font, const QFont& kept)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return font.isCopyOf(kept) && font.resolveMask() == kept.resolveMask();
#else
    return font.isCopyOf(kept) && font.resolve() == kept.resolve();
#endif
}

// What render and its painters change of a painter's state, given back as it was when it ends:
// the pen, the background, the layout direction, the world transform and the font of zone texts.
// Cheaper than saving and restoring the whole state, which costs a good part of a small symbol's
// painting, and the same state afterwards; the font is set again only where it was changed, as
// setting one resolves it anew.
class ChangedState
{
public:
    explicit ChangedState(QPainter* painter)
        : painter(painter), pen(painter->pen()), background(painter->background()),
          font(painter->font()), transform(painter->worldTransform()),
          transformed(painter->worldMatrixEnabled()), direction(painter->layoutDirection())
    {
    }
    ~ChangedState()
    {
        painter->setPen(pen);
        painter->setBackground(background);
        if (!isKeptFont(painter->font(), font))
            painter->setFont(font);
        painter->setWorldTransform(transform);
        painter->setWorldMatrixEnabled(transformed);
        painter->setLayoutDirection(direction);
    }
    ChangedState(const ChangedState&) = delete;
    ChangedState& operator=(const ChangedState&) = delete;

private:
    QPainter* painter;
    QPen pen;
    QBrush background;
    QFont font;
    QTransform transform;
    bool transformed;
    Qt::LayoutDirection direction;
};

template <size_t N> constexpr bool inFamilyOrder(const FamilyRow (&rows)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].family != Family(i))
            return false;
    }
    return true;
}
} // namespace

const FamilyRow& ZintWrapper::familyRow(Family family)
{
    using W = ZintWrapper;
    namespace size = familysize;
    // One row per family, in the order of Family.
    static constexpr FamilyRow rows[] = {
        {Family::None, nullptr, nullptr, nullptr, false, unpaintedSymbology, nullptr},
        {Family::Linear, &W::fitLinear, &W::paintLinear, size::linear, true, nullptr, nullptr},
        {Family::Ean, &W::fitEan, &W::paintEan, size::ean, true, eanFailure, eanTextInZones},
        {Family::UpcA, &W::fitUpc, &W::paintUpcA, size::eanUpc, true, nullptr, alwaysInZones},
        {Family::UpcE, &W::fitUpc, &W::paintUpcE, size::eanUpc, true, nullptr, alwaysInZones},
        {Family::Pdf417, &W::fitPdf417Rows, &W::paintPdf417, size::pdf417, false, nullptr, nullptr},
        {Family::Matrix, &W::fitSquareModules, &W::paintMatrix, size::matrix, false, nullptr,
         nullptr},
        {Family::DataBarStacked, &W::fitDataBarStacked, &W::paintDataBarStacked,
         size::dataBarStacked, true, nullptr, nullptr},
        {Family::DataBarMultiRow, &W::fitDataBarMultiRow, &W::paintDataBarMultiRow, size::multiRow,
         false, nullptr, nullptr},
        {Family::EanComposite, &W::fitEanUpcComposite, &W::paintEanComposite, size::eanUpcComposite,
         true, eanCompositeFailure, alwaysInZones},
        {Family::LinearComposite, &W::fitLinearComposite, &W::paintLinearComposite,
         size::linearComposite, true, nullptr, nullptr},
        {Family::UpcComposite, &W::fitEanUpcComposite, &W::paintUpcComposite, size::eanUpcComposite,
         true, nullptr, alwaysInZones},
        {Family::StackedComposite, &W::fitStackedComposite, &W::paintStackedComposite,
         size::stackedComposite, false, nullptr, nullptr},
        // Postal bars are rows at libzint's heights, as the rows of a stacked composite are, or
        // at the fixed heights of a painting in millimetres.
        {Family::Postal, &W::fitStackedComposite, &W::paintPostal, size::postal, false, nullptr,
         nullptr},
        {Family::BoundRows, &W::fitBoundRows, &W::paintBoundRows, size::boundRows, false, nullptr,
         nullptr},
        {Family::BearerBox, &W::fitBearerBox, &W::paintBearerBox, size::bearerBox, true, nullptr,
         nullptr},
        {Family::Hexagons, &W::fitHexagons, &W::paintHexagons, size::hexagons, false, nullptr,
         nullptr},
        {Family::Dots, &W::fitSquareModules, &W::paintDots, size::matrix, false, nullptr, nullptr},
        {Family::ColourMatrix, &W::fitSquareModules, &W::paintColourModules, size::matrix, false,
         nullptr, nullptr},
        {Family::Isbn, &W::fitIsbn, &W::paintIsbn, size::eanUpc, true, nullptr, alwaysInZones},
    };
    static_assert(std::size(rows) == size_t(Family::Isbn) + 1, "one row for every family");
    static_assert(inFamilyOrder(rows), "the rows follow the order of Family");
    return rows[size_t(family)];
}

const FamilyRow& ZintWrapper::encodedFamily() const
{
    // Asked for at every step of a fit and a painting: looked up once for each symbology.
    const int encoded = encodedSymbology();
    if (!familyOfEncoded || encoded != familySymbology) {
        familyOfEncoded = &familyRow(familyOf(encoded));
        familySymbology = encoded;
    }
    return *familyOfEncoded;
}

void ZintWrapper::fitToArea(double width, double height)
{
    const double w = std::fabs(width);
    const double h = std::fabs(height);
    if (!encode())
        return;
    const auto fit = encodedFamily().fit;
    const FitPair pair = fit ? (this->*fit)(w, h) : FitPair{0, 0};
    settings.moduleWidth = pair.moduleWidth;
    settings.barHeight = pair.barHeight;
}

FitPair ZintWrapper::fitPdf417Rows(double width, double height)
{
    const double m = fitPdf417(width, height);
    return {m, m * settings.rowHeightRatio};
}

FitPair ZintWrapper::fitSquareModules(double width, double height)
{
    const double m = fitMatrix(width, height);
    return {m, m};
}

void ZintWrapper::render(QPainter* painter, QRectF area)
{
    // Half a symbol would scan as another one or not at all; the caller's pixels stay instead.
    if (!paintsWhole(painter, area))
        return;
    // Encoded before the painter's work begins, while libzint's code may still be in the cache
    // from the fit's encodes: the same encodes and pixels, fewer cache misses.
    const bool encoded = encode();
    const ChangedState kept(painter);
    painter->setPen(Qt::NoPen);
    painter->setBackground(backgroundBrush);
    // The digits and marks of a symbol read left to right in every language: a right-to-left
    // painter would swap the zones' alignments and mirror the marks.
    painter->setLayoutDirection(Qt::LeftToRight);
    fillGuarded(painter, area, backgroundBrush);
    painter->translate(area.topLeft());
    if (encoded) {
        if (const auto paint = encodedFamily().paint) {
            const double extent = paintExtent();
            const UncheckedPainting unchecked(
                painter,
                isTextPaintable(painter, QRectF(-extent, -extent, 2 * extent, 2 * extent)));
            const StyledFills styled(painter, fillStyle);
            (this->*paint)(painter);
        }
    } else {
        drawMessage(painter, errorText());
    }
}

double ZintWrapper::paintExtent() const
{
    // Every position and size a painter computes is a sum of some of these terms, each taken at
    // its largest, or a message, which drawMessage checks by itself. NaN and infinities carry
    // through to the result and fail the test of reach.
    const ZintSettings& s = settings;
    const double m = std::fabs(s.moduleWidth);
    // Measuring the text is the dearest part of a painting, and loads the font: a painting that
    // draws no text measures none, and a text not measured yet leaves the painting to be checked
    // rectangle by rectangle. Families without a text line draw none, and the EAN and UPC
    // layouts draw theirs into zones a few modules wide, which the columns below bound already.
    const FamilyRow& family = encodedFamily();
    const bool drawsText =
        s.showText && !isTextEmpty() && (family.hasTextLine || family.textInLayoutZones);
    const bool inZones = family.textInLayoutZones && family.textInLayoutZones(settings);
    const bool textLine = family.hasTextLine && !inZones;
    const double width = textLine ? measuredTextWidth() : 0;
    const double text = drawsText ? width + textHeight() : 0;
    // The EAN and UPC layouts add their margin on each side, and marks within them.
    const double columns = symbol->width + 4.0 * eanupc::kMargin;
    double rowModules = std::fabs(symbol->height) * symbol->rows;
    for (int r = 0; r < symbol->rows && r < int(std::size(symbol->row_height)); ++r)
        rowModules += std::fabs(symbol->row_height[r]);
    double fixedHeights = 0;
    for (int r = 0; r < fixedRows.rows && r < FixedRowHeights::kCapacity; ++r)
        fixedHeights += std::fabs(fixedRows.heights[r]);
    const double ratios = 1.0 + std::abs(qint64(s.rowHeightRatio)) +
                          std::abs(qint64(s.compositeRowRatio)) +
                          std::abs(qint64(s.separatorRatio));
    const double rowUnits = symbol->rows + 4.0;
    const eanupc::Margins margins = eanUpcMargins();
    const double across = 2 * columns * m + std::fabs(margins.left) + std::fabs(margins.right) +
                          std::fabs(barsOffset) + 2 * text;
    const double down = rowUnits * (std::fabs(s.barHeight) + m * ratios) + rowModules * m +
                        fixedHeights + std::fabs(s.guardExtension) + std::fabs(s.textGap) +
                        2 * text;
    return across + down;
}

void ZintWrapper::setFillStyle(FillStyle style)
{
    fillStyle = style;
}

QString ZintWrapper::paintFailure()
{
    if (!encode())
        return errorText();
    const auto failure = encodedFamily().paintFailure;
    return failure ? failure(settings) : QString();
}

void ZintWrapper::drawMessage(QPainter* painter, const QString& text)
{
    // A message's width is its font's, which no bound of the symbol's covers.
    const UncheckedPainting checked(painter, false);
    painter->save();
    QFont& messageFont = this->messageFont();
    messageFont.setPointSize(12);
    QPen pen;
    pen.setWidth(1);
    pen.setColor(Qt::black);
    painter->setPen(pen);
    painter->setFont(messageFont);
    const QFontMetricsF metrics = textMetrics(messageFont);
    const QRectF rect(0, 0, metrics.horizontalAdvance(text), metrics.height());
    drawTextGuarded(painter, rect, Qt::AlignLeft, text);
    painter->restore();
}

double ZintWrapper::fitMatrix(double width, double height)
{
    const int rows = rowCount();
    const int columns = columnCount();
    const double a = width / columns;
    const double b = height / rows;
    return b <= a ? a : b;
}

void ZintWrapper::paintMatrix(QPainter* painter)
{
    // A matrix symbol has no text line to centre under, so it never takes the shift that an
    // earlier linear symbol left behind.
    const double m = settings.moduleWidth;
    if (settings.dotted) {
        paintDotsOfDiameter(painter, settings.dotSize);
        return;
    }
    if (fillStyle.joinRuns) {
        paintMatrixBlocks(painter);
        return;
    }
    for (int r = 0; r < symbol->rows; ++r) {
        forEachDarkModule(
            r, [&](int c) { fillGuarded(painter, QRectF(c * m, r * m, m, m), foregroundBrush); });
    }
}

// Joined on the module grid in whole modules, the blocks are what the joined fills would make of
// the squares, found for a fraction of the work.
void ZintWrapper::paintMatrixBlocks(QPainter* painter)
{
    const double m = settings.moduleWidth;
    const int rows = std::min(symbol->rows, kMaxRows);
    QVarLengthArray<double, kMaxRows + 1> lines(rows + 1);
    for (int k = 0; k <= rows; ++k)
        lines[k] = k * m;
    fillModuleGridGuarded(painter, symbol->encoded_data[0], kRowBytes, rows, symbol->width,
                          {0, m, lines.data()}, foregroundBrush);
}
