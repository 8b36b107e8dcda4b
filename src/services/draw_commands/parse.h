// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

#include "services/draw_commands/program.h"

namespace augensumme {

// Reads `text` into `program` (emptied first). A bad command ends the program with kRefuse,
// after the commands before it. Blanks and tabs are skipped everywhere, and lower-case
// letters are read as upper case.
void CompileDrawCommands(std::string_view text, DrawProgram& program);

}  // namespace augensumme
