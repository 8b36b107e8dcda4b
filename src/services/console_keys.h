// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace augensumme {

struct Machine;

// The next key as 0, 1 or 2 bytes; never waits (except on redirected input).
std::string PollKey(Machine& m);
void Beep(Machine& m);

}  // namespace augensumme
