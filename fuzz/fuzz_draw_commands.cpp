// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the drawing command interpreter. The first three bytes choose
// where the pen starts (a grid of 4 pixels around the centre, reaching off the screen) and
// the scale; the rest is the command string. The same string runs a second time on a machine
// whose pen has a turn angle of 0, which changes no pixel but takes every movement through the
// turned arithmetic with its fractions: both must end alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "fuzz_checks.h"
#include "host/program_end.h"
#include "platform/headless/headless_host.h"
#include "services/console_screen.h"
#include "services/draw_commands/execute.h"
#include "services/fatal_error.h"
#include "services/machine.h"

namespace {

using augensumme::HeadlessHost;
using augensumme::Machine;
using augensumme::ProgramEnd;

constexpr std::size_t kSetupBytes = 3;

using augensumme::fuzzing::Require;

std::int16_t Around(int centre, std::uint8_t byte) {
  return static_cast<std::int16_t>(centre + (static_cast<int>(byte) - 128) * 4);
}

// A fresh host and machine for every input, built in the same storage each time: a new
// 300 kB allocation per input would cost more than the run itself.
struct Run {
  std::optional<HeadlessHost> host;
  std::optional<Machine> machine;

  // Runs `commands` from the pen the setup bytes choose; the error code it ends with, or 0.
  std::uint16_t Start(const std::uint8_t* setup, std::string_view commands, bool turned) {
    HeadlessHost::Options options;
    options.end_when_keys_run_out = false;
    options.output_redirected = true;  // the error report needs no key then
    machine.reset();
    host.emplace(options);
    Machine& m = machine.emplace(*host);
    augensumme::SetGraphicsMode(m);
    m.pen.x = Around(320, setup[0]);
    m.pen.y = Around(240, setup[1]);
    m.pen.scale = setup[2];
    try {
      if (turned) augensumme::ExecuteDrawCommands(m, "TA0");
      // Twice: the second run starts from the pen, scale and colour the first one left.
      augensumme::ExecuteDrawCommands(m, commands);
      augensumme::ExecuteDrawCommands(m, commands);
    } catch (const ProgramEnd& end) {
      Require(end.reason == ProgramEnd::Reason::kFatalError);
      Require(end.error_code == augensumme::kErrorIllegalCall ||
              end.error_code == augensumme::kErrorOverflow);
      return end.error_code;
    }
    return 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSetupBytes) return 0;
  const std::string_view commands(reinterpret_cast<const char*>(data + kSetupBytes),
                                  size - kSetupBytes);
  static Run plain;
  static Run turned;
  const std::uint16_t plain_end = plain.Start(data, commands, false);
  const std::uint16_t turned_end = turned.Start(data, commands, true);
  const Machine& m = *plain.machine;
  const Machine& t = *turned.machine;
  Require(plain_end == turned_end);
  Require(m.pen.x == t.pen.x && m.pen.y == t.pen.y && m.pen.scale == t.pen.scale &&
          m.pen.colour == t.pen.colour);
  Require(m.console.Pixels.pixels == t.console.Pixels.pixels);
  Require(m.pen.colour <= 15);
  Require(augensumme::fuzzing::AllColoursFit(m.console.Pixels));
  return 0;
}
