// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "host/picture.h"

namespace augensumme {

// The standard 16-colour PC palette; the 6-bit intensities 0, 21, 42, 63 as 8-bit values.
inline constexpr Palette DefaultPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

}  // namespace augensumme
