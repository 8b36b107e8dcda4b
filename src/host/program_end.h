// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace augensumme {

// The one exception of the program: thrown when a run is over, caught only by the code that
// started the run (main, the replay tool, a test). The display has already been given back.
struct ProgramEnd {
  enum class Reason {
    kEndProgram,       // the normal end, or the end of redirected input
    kFatalError,       // after the fatal-error report
    kWindowClosed,     // the user closed the window
    kOutputFailed,     // redirected standard output could not be written: a failure
    kScriptExhausted,  // headless: a key poll found the key script used up
    kPauseLimit,       // headless: a pause could never end on the virtual clock
  };

  Reason reason = Reason::kEndProgram;
  std::uint16_t error_code = 0;
};

// Ends the run with `end`, which reaches the code that started it as a thrown ProgramEnd. The
// page's build has no C++ exceptions: its host ends the run itself (platform/web/web_run_end.cpp).
[[noreturn]] void EndRun(const ProgramEnd& end);

}  // namespace augensumme
