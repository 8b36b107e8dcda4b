// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace augensumme {

// Code page 437 text for the terminal the program was started from: standard output when it
// is a terminal, else standard error, as UTF-8.
void WriteTerminalText(std::string_view cp437);

// Waits for one key on the terminal of standard input, not echoed; keys typed before the
// call do not count. Returns at once when standard input is no terminal.
void WaitForTerminalKey();

// Gives the terminal back the mode it had before a key prompt changed it; nothing when none
// did. Safe to call from a signal's handler.
void RestoreTerminalMode();

// Code page 437 text for standard error, as UTF-8.
void WriteStandardError(std::string_view cp437);

}  // namespace augensumme
