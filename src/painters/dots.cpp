// SPDX-License-Identifier: BSD-3-Clause
#include "guardedpaint.h"
#include "wrapperinternal.h"
#include "zintwrapper.h"

#include <QRectF>
#include <QVector>
#include <array>

// DotCode's round dots, and Ultracode's coloured modules, on the module grid of a matrix symbol.

namespace
{
// A dot's diameter in modules, as libzint sizes DotCode's dots by default.
constexpr double kDotDiameter = 0.8;

// Ultracode keeps a module's colour as a number in its byte of the matrix: 1 cyan, 2 blue,
// 3 magenta, 4 red, 5 yellow, 6 green, 7 black, 8 white.
constexpr unsigned char kBlack = 7;
constexpr unsigned char kWhite = 8;
const std::array<QColor, 6> kUltracodeColours = {
    QColor(0, 255, 255), QColor(0, 0, 255),   QColor(255, 0, 255),
    QColor(255, 0, 0),   QColor(255, 255, 0), QColor(0, 255, 0),
};
} // namespace

void ZintWrapper::paintDots(QPainter* painter)
{
    paintDotsOfDiameter(painter, kDotDiameter);
}

// Also the matrix family's dark modules when they are asked for as dots.
void ZintWrapper::paintDotsOfDiameter(QPainter* painter, double modules)
{
    const double m = settings.moduleWidth;
    const double radius = modules * m / 2;
    QVector<QRectF> dots;
    // At most every module is dark.
    dots.reserve(symbol->rows * symbol->width);
    for (int r = 0; r < symbol->rows; ++r) {
        forEachDarkModule(r, [&](int c) {
            dots.append(
                QRectF((c + 0.5) * m - radius, (r + 0.5) * m - radius, 2 * radius, 2 * radius));
        });
    }
    fillEllipsesGuarded(painter, dots, foregroundBrush);
}

void ZintWrapper::paintColourModules(QPainter* painter)
{
    const double m = settings.moduleWidth;
    const int rows = std::min(symbol->rows, kMaxRows);
    const int columns = std::min(symbol->width, kRowBytes);
    // Colour by colour, so that the modules of one colour join; white ones are the background's.
    const auto paintColour = [&](unsigned char colour, const QBrush& brush) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (symbol->encoded_data[r][c] == colour)
                    fillGuarded(painter, QRectF(c * m, r * m, m, m), brush);
            }
        }
    };
    for (size_t i = 0; i < kUltracodeColours.size(); ++i)
        paintColour((unsigned char)(1 + i), QBrush(kUltracodeColours[i]));
    paintColour(kBlack, foregroundBrush);
    static_assert(kWhite == kBlack + 1, "white, the last colour, is left to the background");
}
