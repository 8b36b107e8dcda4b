// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <utility>

namespace augensumme {

// The throws as the page's CSV download writes them, so that a class's files from the page and
// from the program pool alike: UTF-8 with a byte order mark (spreadsheets then read "Würfel"
// right), semicolons (German spreadsheets take commas for decimals), lines ending in CR LF.
// The header line, byte order mark first.
std::string ThrowsCsvHeader();
// One throw's line: `session` counts the program's starts of a game (1 before the first "j"),
// `throw_number` the throw's number since that start.
std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum);

// The session of each throw, as the page numbers them too (web/lesson/lesson.js): a session is
// the throws from one title screen to the next, numbered from 1 by its first throw, so that a
// title left without a throw makes none. tests/fixtures/throws_sessions.txt is the case both
// sides are tested against.
class SessionNumbers {
 public:
  void TitleShown() { open_ = false; }
  // The session of a throw just shown.
  long long ThrowShown() {
    if (!std::exchange(open_, true)) {
      ++number_;
    }
    return number_;
  }

 private:
  long long number_ = 0;
  bool open_ = false;
};

}  // namespace augensumme
