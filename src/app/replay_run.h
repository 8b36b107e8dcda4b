// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/replay_options.h"
#include "app/replay_writer.h"

namespace augensumme {

// The replay tools' exit statuses.
inline constexpr int kReplayDone = 0;
// An output could not be written, or memory ran out.
inline constexpr int kReplayFailed = 1;
inline constexpr int kReplayBadArguments = 2;
// A pause could never end on the given clock; the outputs show the screen as it stood.
inline constexpr int kReplayPauseNeverEnds = 3;

// One run: the program on the headless host with the options' keys and clock, then the
// outputs written. Messages go to standard error, one line each. Returns the exit status.
int RunReplay(const ReplayOptions& options, ReplayWriter& writer);

// A whole replay tool from its command line (without the program name) to its exit status:
// --help and --version, bad arguments, the run, and memory running out.
int ReplayMain(const std::vector<std::string>& arguments, ReplayWriter& writer);

}  // namespace augensumme
