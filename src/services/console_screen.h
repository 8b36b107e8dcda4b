// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

struct Machine;

// Opens the 640 x 480 picture in 16 colours, all black, with the text layer's defaults.
void SetGraphicsMode(Machine& m);
// The whole picture to the background colour; the cursor to the top of the scroll area.
void ClearScreen(Machine& m);
bool IsGraphicsMode(const Machine& m);

}  // namespace augensumme
