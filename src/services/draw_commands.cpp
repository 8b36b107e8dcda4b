#include "services/draw_commands.h"

#include "services/colour_number.h"
#include "services/console.h"
#include "services/draw_commands_movement.h"
#include "services/draw_commands_reader.h"
#include "services/draw_commands_rotation.h"
#include "services/fill_region.h"
#include "services/int16.h"
#include "services/machine.h"
#include "services/program_end.h"

namespace augensumme {
namespace {

constexpr std::int16_t kMaxScale = 255;
constexpr std::int16_t kMaxQuarterTurns = 3;
constexpr std::int16_t kFullTurn = 360;

[[noreturn]] void Refuse(Machine& m) {
  ReportFatalError(m, kErrorIllegalCall);
}

// Unit steps of the eight direction letters, in screen coordinates (y downwards).
struct Direction {
  std::int16_t x;
  std::int16_t y;
};

Direction DirectionOf(int letter) {
  switch (letter) {
    case 'U':
      return {0, -1};
    case 'D':
      return {0, 1};
    case 'L':
      return {-1, 0};
    case 'R':
      return {1, 0};
    case 'E':
      return {1, -1};
    case 'F':
      return {1, 1};
    case 'G':
      return {-1, 1};
    default:
      return {-1, -1};  // H
  }
}

// step -> ('U'|'D'|'L'|'R'|'E'|'F'|'G'|'H') [number]
void Step(Machine& m, DrawCommandReader& reader, int letter) {
  const std::int16_t count = ReadOptionalNumber(m, reader).value_or(1);
  const Direction d = DirectionOf(letter);
  MovePenBy(m, Mul16(d.x, count), Mul16(d.y, count));
}

// move -> 'M' ['+'|'-'] x ',' y   (a sign before x makes it relative)
void Move(Machine& m, DrawCommandReader& reader) {
  const int first = reader.Fetch();
  if (first == DrawCommandReader::kEnd) Refuse(m);
  const bool relative = first == '+' || first == '-';
  const std::int16_t x = ReadNumber(m, reader, first);
  ExpectComma(m, reader);
  const std::int16_t y = ReadRequiredNumber(m, reader);
  if (relative) {
    MovePenBy(m, x, y);
  } else {
    MovePenTo(m, x, y);
  }
}

std::int16_t RequiredArgument(Machine& m, DrawCommandReader& reader) {
  const std::optional<std::int16_t> n = ReadOptionalNumber(m, reader);
  if (!n) Refuse(m);
  return *n;
}

// colour -> 'C' number
void Colour(Machine& m, DrawCommandReader& reader) {
  m.pen.colour = ReduceColourNumber(RequiredArgument(m, reader));
}

// scale -> 'S' number   (1 to 255)
void Scale(Machine& m, DrawCommandReader& reader) {
  const std::int16_t n = RequiredArgument(m, reader);
  if (n < 1 || n > kMaxScale) Refuse(m);
  m.pen.scale = static_cast<std::uint8_t>(n);
}

// angle -> 'A' number   (0 to 3 quarter turns)
void Angle(Machine& m, DrawCommandReader& reader) {
  const std::int16_t n = RequiredArgument(m, reader);
  if (n < 0 || n > kMaxQuarterTurns) Refuse(m);
  m.pen.rotation = TurnFactors(static_cast<std::int16_t>(n * 90));
}

// turn -> 'T' 'A' number   (-360 to 360 degrees)
void Turn(Machine& m, DrawCommandReader& reader) {
  if (reader.Fetch() != 'A') Refuse(m);
  std::int16_t degrees = ReadRequiredNumber(m, reader);
  if (degrees < 0) degrees = Add16(degrees, kFullTurn);
  if (degrees < 0 || degrees > kFullTurn) Refuse(m);
  m.pen.rotation = TurnFactors(degrees);
}

// paint -> 'P' fill ',' border
void Paint(Machine& m, DrawCommandReader& reader) {
  const std::int16_t fill = ReadRequiredNumber(m, reader);
  ExpectComma(m, reader);
  const std::int16_t border = ReadRequiredNumber(m, reader);
  PenState& pen = m.pen;
  pen.colour = ReduceColourNumber(fill);
  const ClipRectangle& clip = pen.clip;
  if (pen.x < clip.left || pen.x > clip.right || pen.y < clip.top || pen.y > clip.bottom) return;
  FillRegion(m, pen.x, pen.y, pen.colour, ReduceColourNumber(border));
}

}  // namespace

void ExecuteDrawCommands(Machine& m, std::string_view commands) {
  if (!IsGraphicsMode(m)) Refuse(m);
  m.pen.blind_prefix = false;
  m.pen.no_move_prefix = false;
  DrawCommandReader reader(commands);
  for (;;) {
    const int c = reader.Fetch();
    switch (c) {
      case DrawCommandReader::kEnd:
        return;
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H':
        Step(m, reader, c);
        break;
      case 'M':
        Move(m, reader);
        break;
      case 'B':
        m.pen.blind_prefix = true;
        break;
      case 'N':
        m.pen.no_move_prefix = true;
        break;
      case 'C':
        Colour(m, reader);
        break;
      case 'S':
        Scale(m, reader);
        break;
      case 'A':
        Angle(m, reader);
        break;
      case 'T':
        Turn(m, reader);
        break;
      case 'P':
        Paint(m, reader);
        break;
      default:
        // Also X, which carries out a string variable: this program has no variables.
        Refuse(m);
    }
  }
}

}  // namespace augensumme
