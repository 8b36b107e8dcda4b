// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "platform/sdl/picture_scaler.h"

// Helpers shared by the ways of painting the picture.
namespace augensumme {

bool RectFitsTarget(const PictureRect& rect, const TargetPixels& target);
// Adds target row `row` to the spans, joining it to the last span when they meet.
void AddRow(std::vector<RowSpan>& spans, int row);
// Whether any of the picture rows first to last (inclusive) is in `rows`.
bool AnyRowIn(const RowSet& rows, int first, int last);
// Row `row` of `rect` in the target, at the rect's left edge.
std::uint32_t* TargetRow(const TargetPixels& target, const PictureRect& rect, int row);

}  // namespace augensumme
