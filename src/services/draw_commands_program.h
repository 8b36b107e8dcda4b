#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace augensumme {

// One command of a drawing command string, read and checked, ready to be carried out.
struct DrawOp {
  enum class Kind : std::uint8_t {
    kMoveBy,  // a: dx, b: dy in units, before scaling and rotation
    kMoveTo,  // a: x, b: y in pixels
    kBlind,   // a B prefix that no movement took up before the string ended
    kNoMove,  // an N prefix likewise
    kColour,  // a: the drawing colour, already reduced
    kScale,   // a: 1 to 255
    kTurn,    // a: the turn angle in degrees, 0 to 360
    kPaint,   // a: fill colour, b: border colour, both reduced
    kRefuse,  // a bad command: error 5; always the last op
  };
  Kind kind;
  // The B and N prefixes in force for a movement.
  bool blind = false;
  bool no_move = false;
  std::int16_t a = 0;
  std::int16_t b = 0;
};

// A drawing command string as the commands it consists of. Reading a string depends on
// nothing but its text, so its program can be kept and carried out again.
using DrawProgram = std::vector<DrawOp>;

// Reads `text` into `program` (emptied first). A bad command ends the program with kRefuse,
// after the commands before it.
void CompileDrawCommands(std::string_view text, DrawProgram& program);

}  // namespace augensumme
