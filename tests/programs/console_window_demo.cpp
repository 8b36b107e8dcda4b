// SPDX-License-Identifier: GPL-2.0-or-later
// A small program on the real window host for the window tests: it writes "Zwei Würfel" in
// yellow at row 3, column 5 and then shows each key it reads on row 5: its bytes in hex,
// padded to 11 characters, and how many keys it has read ("Taste 61   (1)", "Taste 00 4D(2)").
// Every key also rings the host's bell. "q" ends it.
//
// --pause N first waits for N changes of the rounded clock second, polling the clock as a
// pause does, and writes to standard error how late after each change the wait ended.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "host/program_end.h"
#include "platform/sdl/sdl_host.h"
#include "services/console_keys.h"
#include "services/console_screen.h"
#include "services/console_text.h"
#include "services/fatal_error.h"
#include "services/machine.h"

namespace {

using augensumme::Machine;

std::string KeyText(const std::string& key, int count) {
  std::string text = "Taste";
  for (const char byte : key) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X",
                  static_cast<unsigned>(static_cast<unsigned char>(byte)));
    text += hex;
  }
  // Blanks cover what a longer text left before.
  text.resize(11, ' ');
  return text + "(" + std::to_string(count) + ")";
}

void MeasurePauses(Machine& m, int count) {
  int last = augensumme::RoundedSecond(m.host.ReadClock(augensumme::ClockGrain::kRoundedSecond));
  for (int i = 0; i < count; ++i) {
    int now = last;
    while (now == last)
      now = augensumme::RoundedSecond(m.host.ReadClock(augensumme::ClockGrain::kRoundedSecond));
    last = now;
    timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    long late_us = (real.tv_nsec - 500'000'000L) / 1000;
    if (late_us < -250'000) late_us += 1'000'000;
    std::fprintf(stderr, "pause ended %ld us after the half second\n", late_us);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int pauses = 0;
  if (argc == 3 && std::string_view(argv[1]) == "--pause") pauses = std::atoi(argv[2]);

  augensumme::SdlHost host;
  Machine m(host);
  try {
    augensumme::SetGraphicsMode(m);
    augensumme::SetCursor(m, 3, 5);
    augensumme::SetTextColour(m, 14);
    augensumme::PrintText(m, "Zwei W\x81rfel", true);
    if (pauses > 0) MeasurePauses(m, pauses);
    for (int count = 1;; ++count) {
      std::string key;
      while (key.empty()) key = augensumme::PollKey(m);
      if (key == "q") augensumme::EndProgram(m);
      augensumme::SetCursor(m, 5, 5);
      augensumme::PrintText(m, KeyText(key, count), true);
      host.Beep();
    }
  } catch (const augensumme::ProgramEnd&) {
    host.ClosePicture();
  }
  return 0;
}
