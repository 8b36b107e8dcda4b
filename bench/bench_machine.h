// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/headless/headless_host.h"
#include "services/console_screen.h"
#include "services/machine.h"

namespace augensumme {

// A machine in the graphics mode on a headless host whose key polls never end the run.
struct BenchMachine {
  BenchMachine() : host(Options()), m(host) { SetGraphicsMode(m); }

  static HeadlessHost::Options Options() {
    HeadlessHost::Options options;
    options.end_when_keys_run_out = false;
    return options;
  }

  HeadlessHost host;
  Machine m;
};

}  // namespace augensumme
