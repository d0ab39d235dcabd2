// SPDX-License-Identifier: BSD-3-Clause
#include "pixelgrid.h"

GridLines gridLines(int count, double moduleWidth, double scale, double shift)
{
    GridLines lines(count + 1);
    for (int k = 0; k <= count; ++k)
        lines[k] = scale * (k * moduleWidth) + shift;
    return lines;
}
