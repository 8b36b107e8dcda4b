// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>

#include "host/host.h"
#include "services/console.h"
#include "services/draw_commands/program.h"
#include "services/draw_commands/ready_picture.h"
#include "services/fill_workspace.h"
#include "services/pen.h"
#include "services/random_state.h"

namespace augensumme {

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
  // Whether the ready pictures of game/fast_pictures.h may stand in for the general drawing
  // code. Off, everything is drawn the literal way, which the pictures are checked against.
  bool fast_paths = true;
};

}  // namespace augensumme
