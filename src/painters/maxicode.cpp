// SPDX-License-Identifier: BSD-3-Clause
#include "familytable.h"
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QPainterPath>
#include <cmath>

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

void addHexagon(QPainterPath& path, QPointF centre, double m)
{
    const double r = kHexagonRadius * m;
    const double half = m / 2;
    const QPointF c = centre * m;
    path.moveTo(c.x(), c.y() - r);
    path.lineTo(c.x() + half, c.y() - r / 2);
    path.lineTo(c.x() + half, c.y() + r / 2);
    path.lineTo(c.x(), c.y() + r);
    path.lineTo(c.x() - half, c.y() + r / 2);
    path.lineTo(c.x() - half, c.y() - r / 2);
    path.closeSubpath();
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
    QPainterPath hexagons;
    // Seven elements a hexagon, for at most every module.
    hexagons.reserve(7 * symbol->rows * symbol->width);
    for (int r = 0; r < symbol->rows; ++r)
        forEachDarkModule(r, [&](int c) { addHexagon(hexagons, hexagonCentre(r, c), m); });
    fillShapesGuarded(painter, hexagons, foregroundBrush);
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
