/*
 * Draws a line in the console's foreground colour, storing that colour in the pen first because
 * DrawSegment reads it there and leaves the pen's position alone.
 */
#include "services/console_screen.h"
#include "services/fatal_error.h"
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {

void DrawLine(Machine& m, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  pen.x = x2;
  pen.y = y2;
  pen.x_fraction = 128;
  pen.y_fraction = 128;
  pen.colour = m.console.ForegroundColour;
  DrawSegment(m, x1, y1, x2, y2);
}

}  // namespace augensumme
