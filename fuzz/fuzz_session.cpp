// SPDX-License-Identifier: GPL-2.0-or-later
// Plays whole sessions of the game on the headless host. The first bytes set the clock's start
// (4 bytes), its tick (2 bytes) and the streams (1 byte: bit 0 the keys come as redirected
// standard input, bit 1 standard output is redirected); the rest is the key script, where a
// byte 0 makes the next byte the scan code of a key without a character.
//
// A run ends when the script is used up, when the program ends, or after a budget of throws
// that keeps every run fast. Checked: the run ends only in the ways a session may end, the
// tally agrees with the throws made, and every pixel is a colour index 0-15.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "game/game_flow.h"
#include "game/session.h"
#include "host/program_end.h"
#include "platform/headless/headless_host.h"

namespace {

using augensumme::GameState;
using augensumme::HeadlessHost;
using augensumme::KeyEvent;
using augensumme::ProgramEnd;
using augensumme::Session;
using augensumme::ThrowRecord;

constexpr std::size_t kSetupBytes = 7;
constexpr std::uint32_t kDayMs = 24U * 3600U * 1000U;
// From 10 ms to 1 s: a tick of at most a second steps the rounded second by at most one, so
// every pause reaches its target within a minute of virtual time (at most ~6,200 readings).
constexpr std::uint32_t kMinTickMs = 10;
constexpr std::uint32_t kMaxTickMs = 1000;
// Far above what any pause of such a clock needs: reaching it means a pause that hangs.
constexpr std::uint64_t kPauseReadingLimit = 200'000;
// Mode "3" makes 180 throws per board; a few boards are enough to reach every path.
constexpr int kThrowBudget = 400;

struct BudgetSpent {};

using augensumme::fuzzing::Require;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::vector<KeyEvent> DecodeKeys(const std::uint8_t* data, std::size_t size) {
  std::vector<KeyEvent> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      keys.push_back(KeyEvent::Character(data[i]));
    } else if (i + 1 < size) {
      keys.push_back(KeyEvent::Scan(data[++i]));
    }
  }
  return keys;
}

// The throws as the harness counts them, since the title was last shown.
struct ThrowTally {
  std::array<float, 11> counts{};
  int throws = 0;
  int total = 0;

  void Check(const GameState& g, const ThrowRecord& r) {
    Require(r.die1 >= 1 && r.die1 <= 6 && r.die2 >= 1 && r.die2 <= 6);
    Require(r.sum == r.die1 + r.die2 && r.sum == g.DiceSum);
    // A throw count of 1 is the first throw after the title emptied the tally.
    if (g.ThrowCount == 1) {
      counts = {};
      throws = 0;
    }
    ++throws;
    ++total;
    counts[static_cast<std::size_t>(r.sum - 2)] += 1.0F;
    Require(g.ThrowCount == (throws < INT16_MAX ? throws : INT16_MAX));
    Require(r.number == throws);
    Require(g.SumCounts.counts == counts);
    if (total >= kThrowBudget) throw BudgetSpent{};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSetupBytes) return 0;
  HeadlessHost::Options options;
  options.clock_start_ms = ReadU32(data) % kDayMs;
  const std::uint32_t tick = static_cast<std::uint32_t>(data[4]) | data[5] << 8;
  options.tick_ms = kMinTickMs + tick % (kMaxTickMs - kMinTickMs + 1);
  options.pause_reading_limit = kPauseReadingLimit;
  const bool input_redirected = (data[6] & 1) != 0;
  options.output_redirected = (data[6] & 2) != 0;
  const std::uint8_t* script = data + kSetupBytes;
  const std::size_t script_size = size - kSetupBytes;
  if (input_redirected) {
    options.redirected_input = std::string(reinterpret_cast<const char*>(script), script_size);
  } else {
    options.keys = DecodeKeys(script, script_size);
  }

  // One host and session per input, built in the same storage each time: the picture is too
  // large to allocate afresh for every input.
  static std::optional<HeadlessHost> host;
  static std::optional<Session> session;
  session.reset();
  host.emplace(options);
  Session& s = session.emplace(*host);
  ThrowTally tally;

  try {
    augensumme::RunProgram(
        s, {.made = {}, .shown = [&](const GameState& g) { tally.Check(g, LastThrow(g)); }});
  } catch (const ProgramEnd& end) {
    // The game itself never makes an invalid request, and with this clock every pause ends.
    if (input_redirected) {
      Require(end.reason == ProgramEnd::Reason::kEndProgram);
    } else {
      Require(end.reason == ProgramEnd::Reason::kEndProgram ||
              end.reason == ProgramEnd::Reason::kScriptExhausted);
    }
    Require(end.error_code == 0);
  } catch (const BudgetSpent&) {
  }

  Require(augensumme::fuzzing::AllColoursFit(s.machine.console.Pixels));
  return 0;
}
