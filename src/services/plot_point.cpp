/*
 * Sets one pixel in graphics mode and leaves the pen on it, in its colour.
 */
#include "services/colour_number.h"
#include "services/console_screen.h"
#include "services/fatal_error.h"
#include "services/machine.h"
#include "services/pen.h"
#include "services/pen_pixels.h"

namespace augensumme {

void PlotPoint(Machine& m, std::int16_t x, std::int16_t y, std::int16_t colour) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  pen.colour = ReduceColourNumber(colour);
  pen.x = x;
  pen.y = y;
  pen.x_fraction = 128;
  pen.y_fraction = 128;
  const ClipRectangle& clip = pen.clip;
  // A point outside the clip still moves the pen and changes its colour; only the write is
  // skipped, as WritePenPixel checks no bounds.
  if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom) {
    WritePenPixel(m.console.Pixels, PixelOffset(x, y), pen.colour);
    m.console.Pixels.MarkChanged();
  }
}

}  // namespace augensumme
