// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/ready_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

#include "services/machine.h"

namespace augensumme {
namespace {

// A pixel value no drawing writes: the scratch picture's background.
constexpr std::uint8_t kUnset = 0xFF;
// Gaps shorter than this stay inside one masked segment; longer ones split it.
constexpr std::int32_t kSplittingGap = 8;

// The first pixel of a scratch row that a recording set, eight at a time; kScreenWidth if none.
int FirstSet(const std::uint8_t* row) {
  // Eight bytes of 0xFF make a word of all ones whatever the byte order, so one comparison rules
  // out eight unset pixels.
  constexpr std::uint64_t kAllUnset = ~std::uint64_t{0};
  int x = 0;
  for (; x + 8 <= kScreenWidth; x += 8) {
    std::uint64_t eight = 0;
    // The copy reads the eight bytes without needing `row + x` to be aligned for a 64-bit load.
    std::memcpy(&eight, row + x, 8);
    // Leaves x at the start of the block holding a set pixel; the byte loop below then finds which
    // one, and also covers a tail shorter than eight.
    if (eight != kAllUnset) break;
  }
  while (x < kScreenWidth && row[x] == kUnset) ++x;
  return x;
}

// The last pixel of a scratch row that a recording set, at `first` or after it; first - 1 if
// none.
int LastSet(const std::uint8_t* row, int first) {
  constexpr std::uint64_t kAllUnset = ~std::uint64_t{0};
  int end = kScreenWidth;
  // Blocks are taken back from the right edge and never reach left of `first`. On an empty row
  // `first` is kScreenWidth, so neither loop runs and the result is first - 1.
  for (; end - 8 >= first; end -= 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, row + end - 8, 8);
    if (eight != kAllUnset) break;
  }
  int last = end - 1;
  while (last >= first && row[last] == kUnset) --last;
  return last;
}

}  // namespace

// The host of the scratch machine: recordings draw into the picture and use nothing else.
class PictureRecorder::Host final : public augensumme::Host {
 public:
  bool OpenPicture(const PixelStore&, const Palette&) override { return true; }
  void ClosePicture() override {}
  std::optional<KeyEvent> TakeKey() override { return std::nullopt; }
  void DiscardKeys() override {}
  void ShortPause() override {}
  void Beep() override {}
  ClockReading ReadClock(ClockGrain) override { return {}; }
  bool IsInputRedirected() override { return false; }
  bool IsOutputRedirected() override { return false; }
  std::optional<std::uint8_t> ReadInputByte() override { return std::nullopt; }
  void WriteOutput(std::string_view) override {}
  void WriteTerminal(std::string_view) override {}
  void WaitTerminalKey() override {}
  void WriteErrorLog(std::string_view) override {}
};

// Both input arrays are indexed from 0, where index 0 stands for the relative position `first`.
// Each pass of the outer loop appends one segment to all columns together, since segments and
// pixels are matched only by their order.
void AddRowSegments(RecordedPicture& picture, std::int32_t y, std::int32_t first,
                    const std::uint8_t* colours, const bool* set, std::int32_t count) {
  const std::int32_t n = count;
  std::int32_t i = 0;
  while (i < n) {
    while (i < n && !set[i]) ++i;
    if (i == n) break;
    // Extend the segment over set pixels and short gaps.
    std::int32_t end = i;
    std::int32_t last_set = i;
    while (end < n) {
      // With pixel 0 set and 1 to 7 unset, a set pixel 8 joins the segment, as the gap is seven.
      // If pixel 8 is unset too, end - last_set reaches 8 and the segment closes at pixel 0.
      if (set[end]) {
        last_set = end;
      } else if (end - last_set >= kSplittingGap) {
        break;
      }
      ++end;
    }
    // Measured to the last set pixel, so unset pixels that were scanned after it are not stored.
    const auto length = static_cast<std::size_t>(last_set - i + 1);
    const std::size_t at = picture.colours.size();
    picture.colours.resize(at + length);
    picture.mask.resize(at + length);
    std::uint8_t* to_colours = picture.colours.data() + at;
    std::uint8_t* to_mask = picture.mask.data() + at;
    bool full = true;
    for (std::size_t k = 0; k < length; ++k) {
      const bool on = set[static_cast<std::size_t>(i) + k];
      full = full && on;
      to_colours[k] = on ? colours[static_cast<std::size_t>(i) + k] : 0;
      to_mask[k] = on ? 0xFF : 0;
    }
    picture.segment_x.push_back(static_cast<std::int16_t>(first + i));
    picture.segment_y.push_back(static_cast<std::int16_t>(y));
    picture.segment_length.push_back(static_cast<std::uint16_t>(length));
    picture.segment_full.push_back(full ? 1 : 0);
    picture.min_x = std::min(picture.min_x, first + i);
    picture.max_x = std::max(picture.max_x, first + last_set);
    picture.min_y = std::min(picture.min_y, y);
    picture.max_y = std::max(picture.max_y, y);
    // The gap behind the segment is scanned again by the skipping loop above. As last_set is at
    // least i, every pass moves forward.
    i = last_set + 1;
  }
}

PictureRecorder::PictureRecorder()
    : host_(std::make_unique<Host>()), machine_(std::make_unique<Machine>(*host_)) {
  machine_->fast_paths = false;
  machine_->console.graphics_mode = true;
  machine_->console.Pixels.pixels.fill(kUnset);
}

// Defined here because destroying the unique_ptrs needs the complete types Host and Machine, which
// the header only declares.
PictureRecorder::~PictureRecorder() = default;

RecordedPicture PictureRecorder::Record(const std::function<void(Machine&)>& draw,
                                        std::int16_t origin_x, std::int16_t origin_y,
                                        RecordingStart start) {
  Machine& m = *machine_;
  m.console.ForegroundColour = start.foreground;
  ResetDrawingState(m);
  // Set after the reset, so that the requested scale is what `draw` starts with.
  m.pen.scale = start.scale;
  PixelStore& store = m.console.Pixels;
  // Taken before drawing: rows whose version is not above it were left alone by `draw` and are
  // skipped below, which saves scanning the whole screen.
  const std::uint64_t before = store.version;
  draw(m);

  RecordedPicture picture;
  picture.min_x = kScreenWidth;
  picture.min_y = kScreenHeight;
  std::array<bool, kScreenWidth> set{};
  for (int y = 0; y < kScreenHeight; ++y) {
    if (store.row_versions[static_cast<std::size_t>(y)] <= before) continue;
    std::uint8_t* row = &store.pixels[PixelStore::Offset(0, y)];
    const int first = FirstSet(row);
    const int last = LastSet(row, first);
    // Only first to last is refreshed. Entries outside keep values from earlier rows, which does
    // no harm because AddRowSegments is handed just this range.
    for (int x = first; x <= last; ++x) set[static_cast<std::size_t>(x)] = row[x] != kUnset;
    if (first <= last) {
      AddRowSegments(picture, y - origin_y, first - origin_x, row + first, set.data() + first,
                     last - first + 1);
    }
    // Back to the background for the next recording.
    if (first <= last) std::fill_n(row + first, last - first + 1, kUnset);
  }
  // Nothing was set, so the extent gets the empty form, max below min, which WritePictureSegments
  // and StillShows rely on.
  if (picture.segment_x.empty()) {
    picture.min_x = picture.min_y = 0;
    picture.max_x = picture.max_y = -1;
  }
  // The whole pen is copied, then its position is made relative: with origin (100, 50), a pen left
  // at (108, 50) is kept as (8, 0).
  picture.pen_after = m.pen;
  picture.pen_after.x = static_cast<std::int16_t>(m.pen.x - origin_x);
  picture.pen_after.y = static_cast<std::int16_t>(m.pen.y - origin_y);
  return picture;
}

bool WritePictureSegments(Machine& m, const ReadyPicture& picture, std::int32_t x, std::int32_t y,
                          bool compare) {
  const PenState& pen = m.pen;
  // The segments are plain rows recorded for one orientation, so they cannot stand in for a turned
  // drawing.
  if (pen.rotation) return false;
  const ClipRectangle& clip = pen.clip;
  // The clip edges are inclusive: with right at 639 and x at 600, a max_x of 39 fits and 40 is
  // refused. An empty picture has nothing to clip and skips the test.
  if (picture.max_x >= picture.min_x &&
      (x + picture.min_x < clip.left || x + picture.max_x > clip.right ||
       y + picture.min_y < clip.top || y + picture.max_y > clip.bottom)) {
    return false;
  }
  // These pointers lead straight into the storage behind `picture`, which must stay alive and
  // unchanged during the write.
  const RowSegments segments{picture.segment_x.data(),      picture.segment_y.data(),
                             picture.segment_length.data(), picture.segment_full.data(),
                             picture.colours.data(),        picture.mask.data(),
                             picture.segment_x.size()};
  m.console.Pixels.WriteSegments(x, y, segments, compare);
  return true;
}

bool StillShows(const Machine& m, const PictureMemory& memory, const ReadyPicture& picture,
                int number, std::int32_t x, std::int32_t y) {
  if (memory.picture != number || memory.x != x || memory.y != y) return false;
  const std::int32_t first = y + picture.min_y;
  const std::int32_t last = y + picture.max_y;
  // Keeps the loop below from indexing row_versions outside the screen.
  if (first <= last && (first < 0 || last >= kScreenHeight)) return false;
  // The newest write into its rows, without a branch a row.
  const std::uint64_t* rows = m.console.Pixels.row_versions.data();
  std::uint64_t newest = 0;
  for (std::int32_t row = first; row <= last; ++row) {
    newest = std::max(newest, rows[static_cast<std::size_t>(row)]);
  }
  // The test works on whole rows, so a later write beside the picture in one of its rows also
  // gives false. An empty extent leaves `newest` at 0.
  return newest <= memory.version;
}

// Call it straight after the write: anything drawn in between would fall under the stored version
// and go unnoticed by StillShows.
void Remember(const Machine& m, PictureMemory& memory, int number, std::int32_t x, std::int32_t y) {
  memory = {number, x, y, m.console.Pixels.version};
}

bool WriteReadyPicture(Machine& m, const ReadyPicture& picture, std::int32_t x, std::int32_t y) {
  // The pen is touched only after the segments are written, so on false the caller can still make
  // the drawing command by command from the same pen.
  if (!WritePictureSegments(m, picture, x, y)) return false;
  TakePenOf(m, picture, x, y);
  return true;
}

// pen_after holds a position relative to the origin, so (x, y) is added back: a stored (8, 0)
// written at (200, 50) gives (208, 50).
void TakePenOf(Machine& m, const ReadyPicture& picture, std::int32_t x, std::int32_t y) {
  TakePenKeepingClip(m.pen, picture.pen_after, static_cast<std::int16_t>(x + picture.pen_after.x),
                     static_cast<std::int16_t>(y + picture.pen_after.y));
}

}  // namespace augensumme
