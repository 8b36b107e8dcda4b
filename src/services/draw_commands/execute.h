// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace augensumme {

struct Machine;

// Interprets a drawing command string from the pen position, drawing as it goes. A bad
// command raises a fatal error; what was drawn before it stays.
void ExecuteDrawCommands(Machine& m, std::string_view commands);

}  // namespace augensumme
