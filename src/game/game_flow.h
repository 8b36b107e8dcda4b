#pragma once

#include <string>

#include "game/session.h"

namespace augensumme {

// The whole program: start-up, then title, board and end prompt in a cycle. Ends only by
// ProgramEnd.
[[noreturn]] void RunProgram(Session& s);

std::string ShowTitleMenu(Session& s);
void RunBoard(Session& s);
void PerformThrow(Session& s);
// True for a restart, false never: "n" ends the program.
bool AskAgain(Session& s);

}  // namespace augensumme
