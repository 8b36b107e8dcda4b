// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace augensumme {

// Makes any allocation that fails, from start-up on, end the program with "TOOL: out of
// memory" on standard error and status 1, also where no exception could be thrown any more
// (an address space so small that the exception's own memory is missing). `tool` must live
// as long as the program.
void EndOnOutOfMemory(const char* tool);

}  // namespace augensumme
