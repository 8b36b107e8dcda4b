// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "services/pen.h"

namespace augensumme {

struct Machine;

// What a drawing writes, taken once from the general drawing code and ready to be written
// again: every pixel it sets, in the colour the last write left, as segments of rows relative
// to the point it was recorded from, and the pen it leaves. Nothing the program draws reads a
// pixel, so where the whole picture lies inside the clip rectangle writing these segments sets
// exactly what drawing it again would set. A view: the pixels lie in a RecordedPicture or in a
// table made at build time.
struct ReadyPicture {
  // The segments of rows, a column of each field, which keeps the tables made at build time
  // small: segment i is segment_length[i] pixels rightwards from (segment_x[i], segment_y[i]),
  // and segment_full[i] is 1 where every one of them is set, else `mask` says which. The
  // segments' colours and masks lie one after the other, in the segments' order.
  std::span<const std::int16_t> segment_x;
  std::span<const std::int16_t> segment_y;
  std::span<const std::uint16_t> segment_length;
  std::span<const std::uint8_t> segment_full;
  std::span<const std::uint8_t> colours;
  std::span<const std::uint8_t> mask;  // 0xFF where a pixel is set, 0 where it keeps its colour
  // The extent of the set pixels, relative to the origin; empty when max < min.
  std::int32_t min_x = 0, max_x = -1, min_y = 0, max_y = -1;
  PenState pen_after;  // x and y relative to the origin
};

// A ready picture as a recording makes it, holding its pixels.
struct RecordedPicture {
  std::vector<std::int16_t> segment_x;
  std::vector<std::int16_t> segment_y;
  std::vector<std::uint16_t> segment_length;
  std::vector<std::uint8_t> segment_full;
  std::vector<std::uint8_t> colours;
  std::vector<std::uint8_t> mask;
  std::int32_t min_x = 0, max_x = -1, min_y = 0, max_y = -1;
  PenState pen_after;

  ReadyPicture View() const {
    return {segment_x, segment_y, segment_length, segment_full, colours,  mask,
            min_x,     max_x,     min_y,          max_y,        pen_after};
  }
};

// How a recording starts: the scratch machine's pen scale and foreground colour.
struct RecordingStart {
  std::uint8_t scale = 0;
  std::uint8_t foreground = 15;
};

// Records drawings made with the general drawing code on a scratch machine of its own.
class PictureRecorder {
 public:
  PictureRecorder();
  ~PictureRecorder();
  PictureRecorder(const PictureRecorder&) = delete;
  PictureRecorder& operator=(const PictureRecorder&) = delete;

  // What `draw` writes, relative to (origin_x, origin_y). `draw` must set the drawing colour
  // before it draws and not depend on the pen position it starts from, as a drawing that
  // begins with PlotPoint does.
  RecordedPicture Record(const std::function<void(Machine&)>& draw, std::int16_t origin_x,
                         std::int16_t origin_y, RecordingStart start = {});

 private:
  class Host;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Machine> machine_;
};

// Writes `picture` with its origin at (x, y), only the segments whose pixels differ from what
// is there, and leaves the pen as the drawing left it. Writes nothing and returns false when a
// turn angle is in force or part of the picture would lie outside the clip rectangle.
bool WriteReadyPicture(Machine& m, const ReadyPicture& picture, std::int32_t x, std::int32_t y);

// The same without touching the pen. With `compare` false every segment is written: for a
// picture of changes, each of whose segments is known to differ.
bool WritePictureSegments(Machine& m, const ReadyPicture& picture, std::int32_t x, std::int32_t y,
                          bool compare = true);

// Leaves the pen as drawing `picture` from (x, y) leaves it.
void TakePenOf(Machine& m, const ReadyPicture& picture, std::int32_t x, std::int32_t y);

// Which ready picture was last written where, so that the next one there can go as the
// difference of the two; the PixelStore's row versions tell whether anything else has written
// into its rows since.
struct PictureMemory {
  int picture = -1;  // the caller's number for the picture; -1: none
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint64_t version = 0;  // the PixelStore's version right after the write
};

// Whether `memory` says that `picture` number `number` shows at (x, y) as it was written,
// nothing written into its rows since.
bool StillShows(const Machine& m, const PictureMemory& memory, const ReadyPicture& picture,
                int number, std::int32_t x, std::int32_t y);

// Records that picture number `number` has just been written at (x, y).
void Remember(const Machine& m, PictureMemory& memory, int number, std::int32_t x, std::int32_t y);

// The segments of one picture row: `count` pixels from `first` on (relative), their colours
// and whether each is set; gaps of eight or more unset pixels split a segment.
void AddRowSegments(RecordedPicture& picture, std::int32_t y, std::int32_t first,
                    const std::uint8_t* colours, const bool* set, std::int32_t count);

}  // namespace augensumme
