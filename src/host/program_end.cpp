// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/program_end.h"

#include <cstdlib>

namespace augensumme {

#if defined(__cpp_exceptions)
void EndRun(const ProgramEnd& end) {
  throw end;
}
#else
// Without exceptions a run ends through its host, which defines EndRun; a build tool without
// such a host never ends a run, and stops here if it ever did.
__attribute__((weak)) void EndRun(const ProgramEnd& /*end*/) {
  std::abort();
}
#endif

}  // namespace augensumme
