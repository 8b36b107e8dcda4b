// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_frames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/command_line.h"
#include "platform/posix/whole_file.h"

namespace augensumme {
namespace {

namespace fs = std::filesystem;

// Saves the changing picture as numbered PNG files in one folder. Prepare comes first, making the
// folder and refusing one with frames in it; WriteIfChanged then compares the picture with the
// last frame, has the ReplayWriter encode it and writes it under the next number. The frame count
// and the current digit width give the file names, so Widen renames the earlier frames when a
// number such as 100000 outgrows five digits.
int DigitsOf(int number) {
  int digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

}  // namespace

FrameWriter::FrameWriter(std::string dir, ReplayWriter& writer, int digits)
    : dir_(std::move(dir)), writer_(writer), digits_(std::max(digits, 1)) {}

bool FrameWriter::IsFrameName(std::string_view name) {
  constexpr std::string_view kPrefix = "frame-";
  constexpr std::string_view kSuffix = ".png";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // Prefix and suffix cannot overlap, as one ends in "-" and the other starts with ".", so this
  // length cannot wrap below zero; "frame-.png" leaves it empty.
  const std::string_view number =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

FrameWriter::Prepared FrameWriter::Prepare(std::string& error) {
  const std::string shown = ShownArgument(dir_);
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec || !fs::is_directory(dir_, ec)) {
    error = "--frames " + shown + ": " + (ec ? ec.message() : "not a folder");
    return Prepared::kFailed;
  }
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsFrameName(name)) {
      error = "--frames " + shown + " already holds frames (" + ShownArgument(name) +
              "); give a new or empty folder";
      return Prepared::kHoldsFrames;
    }
  }
  // Catches a folder that could not be opened as well as a listing that broke off: either ends the
  // loop with ec set.
  if (ec) {
    error = "--frames " + shown + ": " + ec.message();
    return Prepared::kFailed;
  }
  return Prepared::kReady;
}

std::string FrameWriter::FramePath(int number, int digits) const {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%0*d.png", digits, number);
  return (fs::path(dir_) / name).string();
}

bool FrameWriter::Widen(std::string& error) {
  for (int number = 1; number <= written_; ++number) {
    if (!RenameWithoutReplacing(FramePath(number, digits_), FramePath(number, digits_ + 1),
                                error)) {
      return false;
    }
  }
  // Raised only after the loop, in which digits_ still has to name the old files.
  ++digits_;
  return true;
}

bool FrameWriter::WriteIfChanged(const PixelStore& store, std::string& error) {
  // Before the first frame last_ is null, so the first picture is written whatever its version.
  if (last_ && store.version == last_version_) return true;
  last_version_ = store.version;
  // A new version may still carry the same pixels, so the contents decide.
  if (last_ && *last_ == store.pixels) return true;
  const int number = written_ + 1;
  // Has to run before FramePath, which needs the widened digits_.
  if (DigitsOf(number) > digits_ && !Widen(error)) return false;
  const std::string path = FramePath(number, digits_);
  const std::string png = writer_.PngBytes(store);
  if (png.empty()) {
    error = ShownArgument(path) + ": the picture cannot be encoded as a PNG";
    return false;
  }
  if (!WriteFileAtomically(path, png, ExistingFile::kRefuse, error)) {
    if (error.starts_with(path)) error = ShownArgument(path) + error.substr(path.size());
    return false;
  }
  if (!last_) last_ = std::make_unique<std::array<std::uint8_t, kPixelCount>>();
  *last_ = store.pixels;
  written_ = number;
  return true;
}

}  // namespace augensumme
