#pragma once

#include <cstdint>

namespace augensumme {

struct Machine;

// Restores the initial pen: scale 0, no rotation, no prefixes, the whole screen as clip
// rectangle, the pen at its centre and the drawing colour the console's foreground colour.
void ResetDrawingState(Machine& m);

// Sets the drawing colour, puts the pen at (x, y) and sets that pixel if it is on the screen.
void PlotPoint(Machine& m, std::int16_t x, std::int16_t y, std::int16_t colour);

// The solid line in the console's foreground colour; the pen ends at (x2, y2).
void DrawLine(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Clips the line to the clip rectangle and rasterises what is left in the drawing colour.
// Moves (x1, y1) first when both ends lie outside. Does not move the pen.
void DrawSegment(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

}  // namespace augensumme
