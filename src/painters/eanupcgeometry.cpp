// SPDX-License-Identifier: BSD-3-Clause
#include "eanupcgeometry.h"
#include "guardedpaint.h"
#include "wrapperinternal.h"

#include <QPainter>
#include <QPen>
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
    return {anchor, left, width, flags, start, count, nullptr, font, Shown::Always};
}

TextZone mark(int left, int flags, const char* text)
{
    return {Anchor::FirstBar,         left, kMargin, flags, 0, 0, text, ZoneFont::Text,
            Shown::WithQuietZoneMarks};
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
    source.wrapper.forEachDarkModule(row, [&](int c) {
        if (c < source.columns)
            fillGuarded(painter, QRectF((kMargin + c) * m, top, m, heightOf(c)), source.brush);
    });
}

void paintTextZones(QPainter* painter, const Source& source, const Layout& layout,
                    const LinearRow& linear)
{
    const ZintSettings& s = source.settings;
    const double m = s.moduleWidth;
    const double top = linear.top + s.barHeight + s.textGap;
    const double height = source.textHeight;
    const double firstBarX = (kMargin + linear.firstBar) * m;
    painter->setPen(QPen(s.foregroundColor));
    painter->setFont(s.textFont);
    ZoneFont current = ZoneFont::Text;
    for (const TextZone& zone : layout.zones) {
        if (zone.shown == Shown::WithQuietZoneMarks && !s.showQuietZoneMarks)
            continue;
        if (zone.font != current) {
            current = zone.font;
            painter->setFont(current == ZoneFont::Small ? smallFont(s.textFont) : s.textFont);
        }
        const double left = (zone.anchor == Anchor::FirstBar ? firstBarX : 0) + zone.left * m;
        drawTextGuarded(painter, QRectF(left, top, zone.width * m, height), zone.flags,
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
                                mark(-kMargin, kLeft, "<"), mark(67, kRight, ">")}};
    return layout;
}

const Layout& ean13Layout()
{
    static const Layout layout{{{0, 0}, {2, 2}, {46, 46}, {48, 48}, {92, 92}, {94, 94}},
                               {digits(Anchor::FirstBar, -kMargin, kMargin, kLeft, 0, 1),
                                digits(Anchor::FirstBar, 3, 43, kCentre, 1, 6),
                                digits(Anchor::FirstBar, 49, 43, kCentre, 7, -1),
                                mark(95, kRight, ">")}};
    return layout;
}

const Layout& upcALayout()
{
    // The first range takes in columns 10 and 11 of the second symbol character as well.
    static const Layout layout{
        {{0, 11}, {46, 48}, {85, 96}},
        {digits(Anchor::FirstBar, 11, 35, kCentre, 1, 5),
         digits(Anchor::FirstBar, 49, 36, kCentre, 6, 5),
         digits(Anchor::AreaLeft, 0, kMargin, kBottomLeft, 0, 1, ZoneFont::Small),
         digits(Anchor::FirstBar, 95, kMargin, kBottomRight, 11, -1, ZoneFont::Small)}};
    return layout;
}

const Layout& upcELayout()
{
    static const Layout layout{
        {{0, 2}, {46, 50}},
        {digits(Anchor::FirstBar, 3, 43, kCentre, 1, 6),
         digits(Anchor::AreaLeft, 0, kMargin, kBottomLeft, 0, 1, ZoneFont::Small),
         digits(Anchor::FirstBar, 50, kMargin, kBottomRight, 7, -1, ZoneFont::Small)}};
    return layout;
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

void paintLinearRow(QPainter* painter, const Source& source, const Layout& layout,
                    const LinearRow& linear)
{
    const ZintSettings& s = source.settings;
    const double guardHeight = s.barHeight + s.guardExtension;
    fillDarkModules(painter, source, linear.row, linear.top, [&](int c) {
        return layout.isGuard(c - linear.firstBar) ? guardHeight : s.barHeight;
    });
    if (s.showText)
        paintTextZones(painter, source, layout, linear);
}

} // namespace eanupc

eanupc::Source ZintWrapper::eanUpcSource() const
{
    return {*this,         settings,     foregroundBrush,  symbol->rows,
            symbol->width, latin1Text(), shownTextHeight()};
}
