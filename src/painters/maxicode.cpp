// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainterPath>
#include <cmath>
#include <memory>

// MaxiCode: hexagons a module across in offset rows, and the bullseye at the symbol's centre.

namespace
{
// A hexagon stands on a point; flat to flat it is a module wide, and its rows interlock.
const double kHexagonRadius = 1 / std::sqrt(3.0);
const double kRowPitch = std::sqrt(3.0) / 2;
// The bullseye reaches this far from its centre; from the light disc a hexagon's radius wide,
// five rings of one width alternate dark and light out to it.
constexpr double kBullseyeRadius = 4.5;
constexpr int kRings = 5;

QPointF hexagonCentre(int row, int column)
{
    return {column + 0.5 + 0.5 * (row & 1), kHexagonRadius + row * kRowPitch};
}

double hexagonRowsHeight(int rows)
{
    return rows > 0 ? 2 * kHexagonRadius + (rows - 1) * kRowPitch : 0;
}

// A row of hexagons: how far it is shifted right, in modules, and the heights of its hexagons'
// corners from the top down.
struct HexagonRow {
    double shift;
    double heights[4];
};

HexagonRow hexagonRow(int row, double m)
{
    const double r = kHexagonRadius * m;
    const double y = hexagonCentre(row, 0).y() * m;
    return {0.5 * (row & 1), {y - r, y - r / 2, y + r / 2, y + r}};
}

// Writes the corners of the row's hexagon in column, from its top clockwise; returns the place
// after them.
QPointF* addHexagon(QPointF* corners, const HexagonRow& row, int column, double m)
{
    const double x = (column + 0.5 + row.shift) * m;
    const double half = m / 2;
    corners[0] = {x, row.heights[0]};
    corners[1] = {x + half, row.heights[1]};
    corners[2] = {x + half, row.heights[2]};
    corners[3] = {x, row.heights[3]};
    corners[4] = {x - half, row.heights[2]};
    corners[5] = {x - half, row.heights[1]};
    return corners + 6;
}
} // namespace

namespace familysize
{
QSizeF hexagons(const SizeInputs& l)
{
    return {l.columns * l.s.moduleWidth, hexagonRowsHeight(l.rows) * l.s.moduleWidth};
}
} // namespace familysize

FitPair ZintWrapper::fitHexagons(double width, double height)
{
    const double m = std::min(width / columnCount(), height / hexagonRowsHeight(rowCount()));
    return {m, m};
}

void ZintWrapper::paintHexagons(QPainter* painter)
{
    const double m = settings.moduleWidth;
    // Six corners a hexagon, written in place: appending each, with its checks, cost as much as
    // working the corners out, and so did clearing room for every module.
    int dark = 0;
    for (int r = 0; r < symbol->rows; ++r)
        forEachDarkModule(r, [&dark](int) { ++dark; });
    const auto hexagons = std::make_unique<QPointF[]>(6 * size_t(dark));
    QPointF* end = hexagons.get();
    for (int r = 0; r < symbol->rows; ++r) {
        const HexagonRow row = hexagonRow(r, m);
        forEachDarkModule(r, [&](int c) { end = addHexagon(end, row, c, m); });
    }
    fillPolygonsGuarded(painter, hexagons.get(), int(end - hexagons.get()), 6, foregroundBrush);
    // The bullseye lies on the centre of the middle row's middle hexagon.
    const QPointF centre = hexagonCentre(symbol->rows / 2, (symbol->width - 1) / 2) * m;
    const double ring = (kBullseyeRadius - kHexagonRadius) / kRings;
    QPainterPath bullseye;
    bullseye.setFillRule(Qt::OddEvenFill);
    // The edges of the light disc and of the rings: filled odd-even, dark from the first edge to
    // the second, the third to the fourth, the fifth to the last.
    for (int i = 0; i <= kRings; ++i) {
        const double radius = (kHexagonRadius + i * ring) * m;
        bullseye.addEllipse(centre, radius, radius);
    }
    fillShapesGuarded(painter, bullseye, foregroundBrush);
}
