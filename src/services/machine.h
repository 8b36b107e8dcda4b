// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "host/host.h"
#include "services/console.h"
#include "services/draw_commands/program_cache.h"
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
  DrawProgramCache draw_programs;  // the drawing command strings read so far
  FillWorkspace fill_workspace;    // scratch memory of the P command
  // Draws every command string one command at a time and letters every label in full: the
  // literal way, which the faster ways are checked against.
  bool plain_drawing = false;
};

}  // namespace augensumme
