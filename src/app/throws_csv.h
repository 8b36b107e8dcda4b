// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/game_state.h"

namespace augensumme {

// The throws as the page's CSV download writes them, so that a class's files from the page and
// from the program pool alike: UTF-8 with a byte order mark (spreadsheets then read "Würfel"
// right), semicolons (German spreadsheets take commas for decimals), lines ending in CR LF.
// The last column, Zufall, names each throw's dice: "Uhr" (the program's own, from its clock)
// or "Zufallsgenerator" (a sound generator). Files written before it lack that column.
// The header line, byte order mark first.
std::string ThrowsCsvHeader();
// Whether `line` is the header of such a file, this one or the earlier one without Zufall:
// with or without the byte order mark and the line end (CR LF or LF).
bool IsThrowsCsvHeader(std::string_view line);
// One throw's line: `session` counts the program's starts of a game (1 before the first "j"),
// `throw_number` the throw's number since that start.
std::string ThrowsCsvLine(long long session, long long throw_number, int die1, int die2, int sum,
                          DiceSource source);
// The word of the Zufall column.
std::string_view DiceSourceWord(DiceSource source);

// What an existing, non-empty file says about adding throws to it: the number of its last
// session (0 when it holds the header alone), or why the program does not write to it. Only a
// file with the header written now takes more lines, so that every line of a file has the same
// columns; a file of this program's other header (with or without the column "Zufall") is
// refused with its own reason. `head` is the file's first bytes, `tail` its last (at most
// kThrowsCsvProbeBytes each, the same bytes when the file is no longer); `tail_is_whole` says
// whether `tail` is the whole file.
struct ThrowsCsvEnd {
  std::optional<long long> last_session;
  std::string refusal;
};
inline constexpr std::size_t kThrowsCsvProbeBytes = 4096;
ThrowsCsvEnd ReadThrowsCsvEnd(std::string_view head, std::string_view tail, bool tail_is_whole);

// The session of each throw, as the page numbers them too (web/lesson/lesson.js): a session is
// the throws from one title screen to the next, numbered from 1 by its first throw, so that a
// title left without a throw makes none. tests/fixtures/throws_sessions.txt is the case both
// sides are tested against.
class SessionNumbers {
 public:
  // `last` is the last session of the file the throws go on in (0 for a new one).
  explicit SessionNumbers(long long last = 0) : number_(last) {}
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
