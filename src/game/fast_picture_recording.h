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

struct RecordedFastPictures {
  std::array<RecordedPicture, kBoardSteps> board;
  RecordedPicture blank_field;
  RecordedPicture marker;
  RecordedPicture key_prompt;
  std::array<RecordedPicture, kValuePictures> values;
  std::array<std::array<RecordedPicture, kValuePictures>, kValuePictures> value_changes;
  std::array<std::array<RecordedPicture, kCells>, kCells> digit_changes;
  std::array<std::vector<std::uint64_t>, kCells> cell_rows;
  std::int32_t number_top = 0;
  PenState number_pen;
  std::int16_t advance = 0;

  // The tables over these pictures, valid while they live.
  FastPictureTables View() const;
};

RecordedFastPictures RecordFastPictures();

}  // namespace augensumme
