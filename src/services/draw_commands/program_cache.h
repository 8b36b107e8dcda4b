// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/draw_commands/program.h"

namespace augensumme {

// The programs of the drawing command strings run so far. The program draws the same few
// hundred strings again and again (two per lettered character), so each is read once.
class DrawProgramCache {
 public:
  DrawProgramCache() = default;
  // The recent entries point into the cache's own table.
  DrawProgramCache(const DrawProgramCache&) = delete;
  DrawProgramCache& operator=(const DrawProgramCache&) = delete;

  // The program of `text`, read now unless it was read before. Valid until the next call.
  CompiledCommands& ProgramOf(std::string_view text);

 private:
  // Bounds the memory a run of ever new strings can take.
  static constexpr std::size_t kMaxKeptPrograms = 1024;
  static constexpr std::size_t kMaxKeptLength = 256;

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  // The last strings found, checked before hashing: the lettering alternates between its
  // cell eraser and the glyphs of a few digits.
  struct Recent {
    const std::string* text = nullptr;
    CompiledCommands* compiled = nullptr;
  };
  CompiledCommands& Remember(const std::string& text, CompiledCommands& compiled);

  std::unordered_map<std::string, CompiledCommands, TextHash, std::equal_to<>> kept_;
  std::array<Recent, 4> recent_{};
  std::size_t next_recent_ = 0;
  CompiledCommands unkept_;
};

}  // namespace augensumme
