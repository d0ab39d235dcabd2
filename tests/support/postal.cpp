// SPDX-License-Identifier: BSD-3-Clause
#include "postal.h"

#include <QSet>
#include <QtGlobal>

using Symbology = VarnelBarcode::Symbology;

// Supplies sample texts and bar heights for postal symbologies and judges measured bars against
// them. postalStandards is the single table: postalSample searches it by symbology, and barKinds
// turns an entry into the edges its bars may have, for barsAmiss to match. The full bar has to
// stay first in barKinds' result, because barsAmiss takes kind 0 to be it. Entries made with the
// as helper keep the dimensions of the entry they copy.
QVector<PostalStandard> postalStandards()
{
    constexpr double in = 25.4;
    const PostalStandard usps{Symbology::Postnet, "12345", in / 43, 0.125 * in, 0, 0, 0.05 * in};
    const PostalStandard australia{Symbology::AustraliaPost, "96184209", 0.5, 5, 3.15, 1.3, 3.15};
    const PostalStandard royalMail{
        Symbology::RoyalMail4State, "W1J0TR01", in / 42.3, 5.1, 3.2, 1.3, 3.2};
    const auto as = [](PostalStandard standard, Symbology symbology, const char* text) {
        standard.symbology = symbology;
        standard.text = QString::fromLatin1(text);
        return standard;
    };
    return {
        usps,
        as(usps, Symbology::Planet, "40123452356"),
        as(usps, Symbology::Cepnet, "12345678"),
        australia,
        as(australia, Symbology::AustraliaPostReplyPaid, "12345678"),
        as(australia, Symbology::AustraliaPostRouting, "34567890"),
        as(australia, Symbology::AustraliaPostRedirection, "98765432"),
        royalMail,
        as(royalMail, Symbology::Mailmark, "1100000000000XY11     "),
        as(royalMail, Symbology::Kix, "2500GG30250"),
        {Symbology::JapanPost, "15400233-16-4-205", 0.6, 3.6, 2.4, 1.2, 2.4},
        {Symbology::UspsIntelligentMail, "01234567094987654321-01234567891", in / 43, 0.145 * in,
         0.0965 * in, 0.048 * in, 0.0965 * in},
        {Symbology::PharmacodeTwoTrack, "123456", 1, 8, 4, 0, 4},
        {Symbology::Daft, "FADT", 0.5, 8, 5, 2, 5, true},
    };
}

QString postalSample(Symbology symbology)
{
    for (const PostalStandard& p : postalStandards()) {
        if (p.symbology == symbology)
            return p.text;
    }
    return {};
}

QVector<BarEdges> barKinds(const PostalStandard& p, double moduleMM)
{
    // Millimetre entries ignore moduleMM; only entries given in modules grow with it, so Daft's
    // full height of 8 becomes 4 mm at a module of 0.5 mm.
    const double scale = p.inModules ? moduleMM : 1;
    const double full = p.full * scale;
    QVector<BarEdges> kinds{{0, full}};
    if (p.ascender > 0)
        kinds.append({0, p.ascender * scale});
    if (p.descender > 0)
        kinds.append({full - p.descender * scale, full});
    // The tracker's height serves only as a flag; its edges are where ascender and descender
    // overlap. For AustraliaPost that is 5 - 3.15 = 1.85 to 3.15, a height of 1.3.
    if (p.tracker > 0)
        kinds.append({full - p.descender * scale, p.ascender * scale});
    return kinds;
}

namespace
{
// The kind among kinds whose edges are within tolerance of the bar's; -1 for none.
int kindOf(const BarEdges& bar, const QVector<BarEdges>& kinds, double tolerance)
{
    // The first match wins, so a tolerance wide enough to blur two kinds credits the earlier one.
    // The comparison is strict, so a tolerance of 0 matches nothing.
    for (int kind = 0; kind < kinds.size(); ++kind) {
        if (qAbs(bar.top - kinds[kind].top) < tolerance &&
            qAbs(bar.bottom - kinds[kind].bottom) < tolerance)
            return kind;
    }
    return -1;
}
} // namespace

QString barsAmiss(const QVector<BarEdges>& bars, const QVector<BarEdges>& kinds, double tolerance)
{
    QSet<int> seen;
    for (const BarEdges& bar : bars) {
        const int kind = kindOf(bar, kinds, tolerance);
        if (kind < 0)
            return QStringLiteral("a bar from %1 to %2").arg(bar.top).arg(bar.bottom);
        seen.insert(kind);
    }
    // No bars at all also ends here, reported as 0 kinds without a full bar.
    if (!seen.contains(0) || seen.size() < 2)
        return QStringLiteral("%1 kinds of bar%2")
            .arg(seen.size())
            .arg(seen.contains(0) ? "" : ", no full bar");
    return {};
}
