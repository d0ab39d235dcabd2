// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "guardedpaint.h"
#include "wrapperinternal.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <limits>
#include <zint.h>

namespace eanupc
{

namespace
{

constexpr int kCentre = Qt::AlignCenter;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kBottomLeft = Qt::AlignLeft | Qt::AlignBottom;
constexpr int kBottomRight = Qt::AlignRight | Qt::AlignBottom;

TextZone digits(Anchor anchor, int left, int width, int flags, int start, int count,
                ZoneFont font = ZoneFont::Text)
{
    return {anchor, left, width, flags, start, count, nullptr, font, Shown::Always, InMargin::No};
}

// Digits that fill a margin: the left one from the anchor to the bars, the right one from left
// modules past the first bar.
TextZone marginDigits(InMargin margin, Anchor anchor, int left, int flags, int start, int count,
                      ZoneFont font = ZoneFont::Text)
{
    return {anchor, left, kMargin, flags, start, count, nullptr, font, Shown::Always, margin};
}

TextZone mark(InMargin margin, int left, int flags, const char* text)
{
    return {Anchor::FirstBar,          left,  kMargin, flags, 0, 0, text, ZoneFont::Text,
            Shown::WithQuietZoneMarks, margin};
}

// The outer UPC digits: 0.7 of the text's pixel size, cut to a whole number. Qt takes no size
// below 1 and warns about it, so such a font keeps its own size.
QFont smallFont(const QFont& textFont)
{
    QFont font = textFont;
    const int size = int(textFont.pixelSize() * 0.7);
    if (size >= 1)
        font.setPixelSize(size);
    return font;
}

// Where a zone lies across, its height aside: a margin zone as wide as its margin.
QRectF zoneBox(const TextZone& zone, double firstBarX, double m, const Margins& margins)
{
    const double anchorX = zone.anchor == Anchor::FirstBar ? firstBarX : 0;
    switch (zone.margin) {
    case InMargin::Left:
        return {zone.anchor == Anchor::FirstBar ? firstBarX - margins.zoneLeft : 0, 0,
                margins.zoneLeft, 0};
    case InMargin::Right:
        return {anchorX + zone.left * m, 0, margins.zoneRight, 0};
    default:
        return {anchorX + zone.left * m, 0, zone.width * m, 0};
    }
}

bool isShown(const TextZone& zone, const ZintSettings& settings)
{
    return zone.shown == Shown::Always || settings.showQuietZoneMarks;
}

QString zoneText(const TextZone& zone, const QString& text)
{
    if (zone.mark)
        return QString::fromLatin1(zone.mark);
    return zone.count < 0 ? text.mid(zone.start) : text.mid(zone.start, zone.count);
}

template <typename Height>
void fillDarkModules(QPainter* painter, const Source& source, int row, double top, Height heightOf)
{
    const double m = source.settings.moduleWidth;
    const auto fill = [&](int first, int end, double height) {
        fillGuarded(painter,
                    QRectF(source.margins.left + first * m, top, (end - first) * m, height),
                    source.brush);
    };
    if (!source.wrapper.joinsRuns()) {
        source.wrapper.forEachDarkModule(row, [&](int c) {
            if (c < source.columns)
                fill(c, c + 1, heightOf(c));
        });
        return;
    }
    // Joined, touching modules of one height go as one rectangle, as the joined fills would make
    // of them, for a fraction of the work.
    source.wrapper.forEachDarkRun(row, [&](int first, int end) {
        end = std::min(end, source.columns);
        for (int c = first; c < end;) {
            const double height = heightOf(c);
            int next = c + 1;
            while (next < end && heightOf(next) == height)
                ++next;
            fill(c, next, height);
            c = next;
        }
    });
}

void paintTextZones(QPainter* painter, const Source& source, const Layout& layout,
                    const LinearRow& linear)
{
    const ZintSettings& s = source.settings;
    const double m = s.moduleWidth;
    const double top = linear.top + s.barHeight + s.textGap;
    const double height = source.textHeight;
    const double firstBarX = source.margins.left + linear.firstBar * m;
    painter->setPen(QPen(s.foregroundColor));
    painter->setFont(s.textFont);
    ZoneFont current = ZoneFont::Text;
    for (const TextZone& zone : layout.zones) {
        if (!isShown(zone, s))
            continue;
        if (zone.font != current) {
            current = zone.font;
            painter->setFont(current == ZoneFont::Small ? smallFont(s.textFont) : s.textFont);
        }
        const QRectF box = zoneBox(zone, firstBarX, m, source.margins);
        drawTextGuarded(painter, QRectF(box.left(), top, box.width(), height), zone.flags,
                        zoneText(zone, source.text));
    }
}

} // namespace

bool Layout::isGuard(int column) const
{
    for (const GuardRange& range : guards) {
        if (column >= range.first && column <= range.last)
            return true;
    }
    return false;
}

const Layout& ean8Layout()
{
    static const Layout layout{{{0, 0}, {2, 2}, {32, 32}, {34, 34}, {64, 64}, {66, 66}},
                               {digits(Anchor::FirstBar, 3, 29, kCentre, 0, 4),
                                digits(Anchor::FirstBar, 35, 29, kCentre, 4, -1),
                                mark(InMargin::Left, -kMargin, kLeft, "<"),
                                mark(InMargin::Right, 67, kRight, ">")},
                               67};
    return layout;
}

const Layout& ean13Layout()
{
    static const Layout layout{
        {{0, 0}, {2, 2}, {46, 46}, {48, 48}, {92, 92}, {94, 94}},
        {marginDigits(InMargin::Left, Anchor::FirstBar, -kMargin, kLeft, 0, 1),
         digits(Anchor::FirstBar, 3, 43, kCentre, 1, 6),
         digits(Anchor::FirstBar, 49, 43, kCentre, 7, -1), mark(InMargin::Right, 95, kRight, ">")},
        95};
    return layout;
}

const Layout& upcALayout()
{
    // The first range takes in columns 10 and 11 of the second symbol character as well.
    static const Layout layout{
        {{0, 11}, {46, 48}, {85, 96}},
        {digits(Anchor::FirstBar, 11, 35, kCentre, 1, 5),
         digits(Anchor::FirstBar, 49, 36, kCentre, 6, 5),
         marginDigits(InMargin::Left, Anchor::AreaLeft, 0, kBottomLeft, 0, 1, ZoneFont::Small),
         marginDigits(InMargin::Right, Anchor::FirstBar, 95, kBottomRight, 11, -1,
                      ZoneFont::Small)},
        95};
    return layout;
}

const Layout& upcELayout()
{
    static const Layout layout{
        {{0, 2}, {46, 50}},
        {digits(Anchor::FirstBar, 3, 43, kCentre, 1, 6),
         marginDigits(InMargin::Left, Anchor::AreaLeft, 0, kBottomLeft, 0, 1, ZoneFont::Small),
         // From the symbol's last module: the digit ends a module short of the margin's edge.
         marginDigits(InMargin::Right, Anchor::FirstBar, 50, kBottomRight, 7, -1, ZoneFont::Small)},
        51};
    return layout;
}

const Layout* eanLayoutFor(int variant, const QByteArray& data)
{
    if (!hasGuardedLayout(variant) || !eanLengthFits(variant, data))
        return nullptr;
    return variant == Ean8 ? &ean8Layout() : &ean13Layout();
}

double moduleWidthFor(double width, int columns)
{
    return width / (columns + 2 * kMargin);
}

FitPair fitGuardedSymbol(double width, double height, int columns, const ZintSettings& settings,
                         double textHeight)
{
    const double m = moduleWidthFor(width, columns);
    if (!settings.showText)
        return {m, height - settings.guardExtension};
    const double textRoom = textHeight + settings.textGap;
    return {m, height >= textRoom + m ? height - textRoom : m};
}

int firstDarkColumn(const Source& source, int row)
{
    for (int c = 0; c < source.columns; ++c) {
        if (source.wrapper.isModuleSet(row, c))
            return c;
    }
    return 0;
}

void paintModuleRow(QPainter* painter, const Source& source, int row, double top, double height)
{
    fillDarkModules(painter, source, row, top, [height](int) { return height; });
}

namespace
{
// Walks the sorted guard ranges along a row read left to right, so that each column asks one
// or two ranges rather than all of them.
class GuardCursor
{
public:
    GuardCursor(const QVector<GuardRange>& ranges, int firstBar)
        : range(ranges.constBegin()), end(ranges.constEnd()), firstBar(firstBar)
    {
    }
    // Whether column (of the row) is a guard's; columns are asked in increasing order.
    bool isGuard(int column)
    {
        const int bar = column - firstBar;
        while (range != end && range->last < bar)
            ++range;
        return range != end && range->first <= bar;
    }
    // The column after the run of columns that are as much a guard's as the one last asked.
    int pieceEnd(bool guard) const
    {
        if (!guard)
            return range == end ? std::numeric_limits<int>::max() : range->first + firstBar;
        auto last = range;
        while (last + 1 != end && (last + 1)->first == last->last + 1)
            ++last;
        return last->last + 1 + firstBar;
    }

private:
    QVector<GuardRange>::const_iterator range;
    QVector<GuardRange>::const_iterator end;
    int firstBar;
};

// Joined, the linear row goes as the blocks of a grid of two rows, the bars' height and the
// guards' extension below it, which only guard modules reach: the blocks the joined fills would
// make of its modules, bars before guards as they sort them, for a fraction of the work. False
// where a height is no size or the row is not wholly within reach, for the modules to go one by
// one.
bool fillLinearRowOnGrid(QPainter* painter, const Source& source, const Layout& layout,
                         const LinearRow& linear)
{
    const ZintSettings& s = source.settings;
    const double m = s.moduleWidth;
    const double left = source.margins.left;
    const double lines[] = {linear.top, linear.top + s.barHeight,
                            linear.top + s.barHeight + s.guardExtension};
    // Written so that NaN fails too.
    const bool sized = m > 0 && std::isfinite(m) && std::isfinite(left) &&
                       std::isfinite(linear.top) && s.barHeight > 0 && s.guardExtension > 0 &&
                       std::isfinite(lines[2]);
    if (!source.wrapper.joinsRuns() || !sized ||
        !isPaintable(painter,
                     QRectF(QPointF(left, lines[0]), QPointF(left + source.columns * m, lines[2]))))
        return false;
    GridBlocks blocks;
    GridBlocks guards;
    GuardCursor cursor{layout.guards, linear.firstBar};
    source.wrapper.forEachDarkRun(linear.row, [&](int first, int end) {
        end = std::min(end, source.columns);
        for (int c = first; c < end;) {
            const bool guard = cursor.isGuard(c);
            const int next = std::min(end, cursor.pieceEnd(guard));
            (guard ? guards : blocks).append({c, 0, next, guard ? 2 : 1});
            c = next;
        }
    });
    blocks.append(guards.constData(), guards.size());
    fillGridGuarded(painter, blocks, {left, m, lines}, source.brush);
    return true;
}
} // namespace

void paintLinearRow(QPainter* painter, const Source& source, const Layout& layout,
                    const LinearRow& linear)
{
    const ZintSettings& s = source.settings;
    const double guardHeight = s.barHeight + s.guardExtension;
    if (!fillLinearRowOnGrid(painter, source, layout, linear)) {
        fillDarkModules(painter, source, linear.row, linear.top, [&](int c) {
            return layout.isGuard(c - linear.firstBar) ? guardHeight : s.barHeight;
        });
    }
    if (s.showText)
        paintTextZones(painter, source, layout, linear);
}

} // namespace eanupc

eanupc::Source ZintWrapper::eanUpcSource() const
{
    return {*this,         settings,     foregroundBrush,   symbol->rows,
            symbol->width, latin1Text(), shownTextHeight(), eanUpcMargins()};
}

const eanupc::Layout* ZintWrapper::guardedLayout() const
{
    switch (encodedSymbology()) {
    case BARCODE_EANX:
        return eanLayoutOf(settings.data);
    case BARCODE_EANX_CC:
        return eanLayoutOf(settings.primaryMessage);
    case BARCODE_ISBNX:
        return &eanupc::ean13Layout();
    case BARCODE_UPCA:
    case BARCODE_UPCA_CC:
        return &eanupc::upcALayout();
    case BARCODE_UPCE:
    case BARCODE_UPCE_CC:
        return &eanupc::upcELayout();
    default:
        return nullptr;
    }
}

const eanupc::Layout* ZintWrapper::eanLayoutOf(const QByteArray& digits) const
{
    KeptEanLayout& kept = keptEanLayout;
    if (kept.variant != settings.eanVariant || kept.digits != digits)
        kept = {settings.eanVariant, digits, eanupc::eanLayoutFor(settings.eanVariant, digits)};
    return kept.layout;
}

const ZintWrapper::ZoneExtents& ZintWrapper::zoneExtents(const eanupc::Layout& layout) const
{
    ZoneExtents& z = keptZones;
    if (z.encode == encodeCount && z.layout == &layout && z.font == settings.textFont &&
        z.showText == settings.showText && z.marks == settings.showQuietZoneMarks)
        return z;
    z = {encodeCount,
         &layout,
         settings.textFont,
         settings.showText,
         settings.showQuietZoneMarks,
         -std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(),
         0,
         0};
    const QString text = settings.showText ? latin1Text() : QString();
    for (const eanupc::TextZone& zone : layout.zones) {
        if (!settings.showText || zone.margin == eanupc::InMargin::No ||
            !eanupc::isShown(zone, settings))
            continue;
        const QFont font = zone.font == eanupc::ZoneFont::Small
                               ? eanupc::smallFont(settings.textFont)
                               : settings.textFont;
        const double advance = advanceOf(font, eanupc::zoneText(zone, text));
        double& side = zone.margin == eanupc::InMargin::Left ? z.textLeft : z.textRight;
        side = std::max(side, advance);
    }
    // A composite's matrix may reach past its linear row, into the zones beside the bars.
    const int row = symbol->rows - 1;
    int firstBar = 0;
    while (firstBar < symbol->width && !isModuleSet(row, firstBar))
        ++firstBar;
    if (firstBar == symbol->width)
        firstBar = 0;
    z.before = firstBar;
    z.beyond = std::max(0, symbol->width - firstBar - layout.columns);
    return z;
}

eanupc::Margins ZintWrapper::eanUpcMargins() const
{
    const double m = settings.moduleWidth;
    const double left = marginRule.left * m;
    const double right = marginRule.right * m;
    const bool kept = sizeParts.taken;
    const eanupc::Layout* layout = kept ? sizeParts.layout : guardedLayout();
    if (!layout || !marginRule.widenForText)
        return {left, right, left, right};
    const ZoneExtents& z = kept ? *sizeParts.zones : zoneExtents(*layout);
    eanupc::Margins margins{0, 0, std::max(left, z.textLeft), std::max(right, z.textRight)};
    margins.left = std::max(0.0, margins.zoneLeft - z.before * m);
    margins.right = std::max(0.0, margins.zoneRight - z.beyond * m);
    return margins;
}
