// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/host.h"
#include "services/console.h"
#include "services/draw_commands/program.h"
#include "services/draw_commands/ready_picture.h"
#include "services/fill_workspace.h"
#include "services/pen.h"
#include "services/random_state.h"

namespace augensumme {

// What the last throw's display left on the board (game/throw_display.cpp), for the fast paths:
// true of the picture while its version is still `version`, since every write moves it on.
struct ShownThrow {
  std::optional<std::uint64_t> version;  // none: nothing known
  bool key_prompt_blank = false;         // the key-prompt field shows the blank field's picture
  // Each value field shows the ready picture its memory (Machine::value_fields) names.
  bool value_fields_kept = false;
  // The count labels show these counts (sums 2 to 12), up to the next label's first column,
  // lettered as these texts.
  std::optional<std::array<float, 11>> counts;
  std::array<std::string, 11> count_texts;
  std::optional<std::int16_t> throw_counter;  // the count the throw counter shows
  std::string throw_counter_text;
};

// The services' state of one run, on one host. Nothing is shared between machines.
struct Machine {
  explicit Machine(Host& host_in) : host(host_in) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  Console console;
  PenState pen;
  RandomState random;
  DrawProgram draw_program;      // scratch memory of the string being carried out
  FillWorkspace fill_workspace;  // scratch memory of the P command
  // The ready pictures last written at the three value fields (game/fast_pictures.h).
  std::array<PictureMemory, 3> value_fields;
  ShownThrow shown_throw;
  // Whether the ready pictures of game/fast_pictures.h may stand in for the general drawing
  // code. Off, everything is drawn the literal way, which the pictures are checked against.
  bool fast_paths = true;
};

}  // namespace augensumme
