// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The fast paths' pictures recorded with the general drawing code on a scratch machine: what
// the build writes into the core's tables (game/fast_picture_tables.h), and what the tests
// compare those tables with.

#include <array>
#include <cstdint>
#include <vector>

#include "game/fast_picture_tables.h"
#include "services/draw_commands/ready_picture.h"

namespace augensumme {

// The recorded pictures packed as the tables hold them.
struct FastPictureStore {
  std::vector<std::int16_t> segment_x;
  std::vector<std::int16_t> segment_y;
  std::vector<std::uint16_t> segment_length;
  std::vector<std::uint8_t> segment_full;
  std::vector<std::uint8_t> colours;
  std::vector<std::uint8_t> masks;
  std::vector<PenState> pens;
  FastPictureTables entries;  // all but the spans, which View() sets
  std::array<std::vector<std::uint64_t>, kCells> cell_rows;
  std::vector<std::uint64_t> marker_rows;
  std::vector<std::uint64_t> marker_masks;
  std::array<std::vector<std::uint64_t>, kValuePictures> value_rows;
  std::array<std::vector<std::uint64_t>, kValuePictures> value_masks;

  // The tables over this store, valid while it lives.
  FastPictureTables View() const;
};

// Without `value_changes` the words of the value fields' rows and changes and of the marker
// are left out (empty), for the browser build, whose download they would make larger; a value
// and the marker are then written as their segments.
FastPictureStore RecordFastPictures(bool value_changes = true);

}  // namespace augensumme
