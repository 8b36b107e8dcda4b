// SPDX-License-Identifier: GPL-2.0-or-later
#include "lettering/plot_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lettering/glyph_table.h"
#include "services/console_keys.h"
#include "services/console_text.h"
#include "services/draw_commands/execute.h"
#include "services/number_text.h"
#include "services/pen.h"

namespace augensumme {
namespace {

// The eraser ends 8 units right of the cell's start; this takes the pen back to it.
constexpr std::string_view kEraserReturn = "BL8";
// Moves the pen on by one character after its glyph.
constexpr std::string_view kAdvance = "br8";

std::size_t LongestGlyph() {
  static const std::size_t kLongest = [] {
    std::size_t n = 0;
    for (const GlyphEntry& entry : GlyphTable) n = std::max(n, entry.glyph.size());
    return n;
  }();
  return kLongest;
}

// Shows "Zeichen <c> nicht definiert  " at the top of the text layer, the character in red.
void ReportUndefinedCharacter(Machine& m, char c) {
  SetTextColour(m, 14);
  Beep(m);
  SetCursor(m, 1, 1);
  PrintText(m, "Zeichen ");
  SetTextColour(m, 12);
  PrintText(m, std::string_view(&c, 1));
  SetTextColour(m, 14);
  PrintText(m, " nicht definiert  ", true);
}

}  // namespace

void PlotText(Machine& m, std::int16_t x, std::int16_t y, std::string_view text,
              std::string_view size, std::int16_t ink, std::int16_t paper) {
  PlotPoint(m, x, y, 0);
  if (text.empty()) {
    return;
  }

  // Both command strings share one buffer composed once per call: the eraser string, which
  // is the same for every character, then the glyph string's fixed prefix, behind which
  // each character's glyph and the advance replace those of the one before.
  std::string commands;
  const std::string paper_text = FormatNumber(paper);
  const std::string ink_text = FormatNumber(ink);
  commands.reserve(2 * (1 + size.size() + 1) + paper_text.size() + ink_text.size() +
                   CellEraser.size() + kEraserReturn.size() + LongestGlyph() + kAdvance.size());
  commands.append("s").append(size).append("C").append(paper_text);
  commands.append(CellEraser).append(kEraserReturn);
  const std::size_t eraser_end = commands.size();
  commands.append("s").append(size).append("C").append(ink_text);
  const std::size_t glyph_start = commands.size();

  for (char c : text) {
    const std::optional<std::string_view> glyph = FindGlyph(static_cast<std::uint8_t>(c));
    if (!glyph) {
      ReportUndefinedCharacter(m, c);
      return;
    }
    commands.resize(glyph_start);
    commands.append(*glyph).append(kAdvance);
    const std::string_view all = commands;
    ExecuteDrawCommands(m, all.substr(0, eraser_end));
    ExecuteDrawCommands(m, all.substr(eraser_end));
  }
}

}  // namespace augensumme
