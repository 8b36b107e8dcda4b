// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a run in the page's build, which has no C++ exceptions (their JavaScript form is
// a call into the page for every call that may unwind, in size and time). The run's frames
// are given up through Asyncify, as at a wait, and never resumed: none of them owns memory at
// an end (the run's host and session are web_main's, the draw program the machine's). The
// page then frees the saved frames, puts the stack pointer back to the stack's base and calls
// augensumme_run_ended.
#include <emscripten/stack.h>

#include "host/program_end.h"
#include "platform/web/web_page.h"

namespace augensumme {

void EndRun(const ProgramEnd& /*end*/) {
  augensumme_end_run(emscripten_stack_get_base());
  // The page never resumes the run.
  __builtin_trap();
}

}  // namespace augensumme
