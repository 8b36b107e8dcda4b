// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/replay_writer.h"

namespace augensumme {

// The frames of --frames DIR: DIR/frame-00001.png, frame-00002.png, ..., one whenever the
// picture differs from the last frame. Names sort in the order of the frames: when a number
// needs one digit more, the frames so far are renamed to that width.
class FrameWriter {
 public:
  static constexpr int kDigits = 5;

  enum class Prepared { kReady, kHoldsFrames, kFailed };

  FrameWriter(std::string dir, ReplayWriter& writer, int digits = kDigits);

  // Makes the folder as "mkdir -p" does. A folder that holds frames already (of an earlier
  // run, which the new ones would mix with) is refused.
  Prepared Prepare(std::string& error);
  // Writes the next frame when the picture changed since the last one. A frame never replaces
  // anything already in the folder.
  bool WriteIfChanged(const PixelStore& store, std::string& error);

  int written() const { return written_; }
  // Whether a file name is a frame's: "frame-" digits ".png".
  static bool IsFrameName(std::string_view name);

 private:
  std::string FramePath(int number, int digits) const;
  bool Widen(std::string& error);

  std::string dir_;
  ReplayWriter& writer_;
  int digits_;
  int written_ = 0;
  // The pixels of the last frame written; none before the first.
  std::unique_ptr<std::array<std::uint8_t, kPixelCount>> last_;
  std::uint64_t last_version_ = 0;
};

}  // namespace augensumme
