/*
 * Returns the pen to unscaled, unrotated drawing from the screen's centre in the console's
 * foreground colour.
 */
#include "services/machine.h"
#include "services/pen.h"

namespace augensumme {

void ResetDrawingState(Machine& m) {
  PenState& pen = m.pen;
  pen.scale = 0;
  pen.rotation.reset();
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
  pen.clip = ClipRectangle{};
  // Needs the clip reset first: 0 + (639 - 0 + 1) / 2 = 320.
  pen.x = static_cast<std::int16_t>(pen.clip.left + (pen.clip.right - pen.clip.left + 1) / 2);
  pen.y = static_cast<std::int16_t>(pen.clip.top + (pen.clip.bottom - pen.clip.top + 1) / 2);
  pen.x_fraction = 128;
  pen.y_fraction = 128;
  pen.colour = m.console.ForegroundColour;
}

}  // namespace augensumme
