// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace augensumme {

struct Machine;

inline constexpr std::uint16_t kErrorIllegalCall = 5;
inline constexpr std::uint16_t kErrorOverflow = 6;
inline constexpr std::uint16_t kErrorTypeMismatch = 13;

// The German message of a run-time error code.
std::string_view ErrorMessage(std::uint16_t code);

// The normal end: gives the display back and ends the run with status 0. Never returns.
[[noreturn]] void EndProgram(Machine& m);

// Writes the report of error `code`, waits for a key where someone can answer, gives the
// display back and ends the run with status 0. The raising call's file and line make the
// address in the report (builtins, since not every compiler here has std::source_location).
[[noreturn]] void ReportFatalError(Machine& m, std::uint16_t code,
                                   const char* file = __builtin_FILE(),
                                   unsigned line = __builtin_LINE());

}  // namespace augensumme
