// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/parse.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "services/colour_number.h"
#include "services/int16.h"

namespace augensumme {
namespace {

// The read position in one drawing command string. Blanks and tabs are skipped everywhere,
// and lower-case letters are read as upper case. A bad command stops the reading for good
// (Refuse): the string's commands end there, with kErrorIllegalCall.
class DrawCommandReader {
 public:
  static constexpr int kEnd = -1;

  explicit DrawCommandReader(std::string_view text) : text_(text) {}

  // The next character that is not a blank or a tab, or kEnd.
  int Fetch() {
    while (position_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[position_++]);
      if (c == ' ' || c == '\t') continue;
      return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    }
    return kEnd;
  }

  // Makes the next Fetch return the character the last one returned.
  void PutBack() { --position_; }

  // Ends the reading at a bad command; every later Fetch finds the end.
  void Refuse() {
    refused_ = true;
    position_ = text_.size();
  }
  bool refused() const { return refused_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  bool refused_ = false;
};

bool IsCommandLetter(int c) {
  return c >= 'A' && c <= 'Z';
}

// At most four digits may be followed by more text; a fifth is allowed only at the very end.
constexpr int kMaxDigitsBeforeMoreText = 4;

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

// number -> {'+' | '-'} (digits [';'] | nothing). Starts at `first`, already fetched; a
// number without digits counts 0. Refuses a sign at the end of the text, the "=" variable
// form, and a fifth digit that more text follows.
std::int16_t ReadNumber(DrawCommandReader& reader, int first) {
  int c = first;
  bool negative = false;
  // Signs may repeat: "--5" is 5, "+-5" is -5.
  while (c == '+' || c == '-') {
    if (c == '-') negative = !negative;
    c = reader.Fetch();
    if (c == DrawCommandReader::kEnd) {
      reader.Refuse();
      return 0;
    }
  }
  // "=" names a variable; this program has none.
  if (c == '=') {
    reader.Refuse();
    return 0;
  }

  std::uint16_t value = 0;
  int digits = 0;
  for (;;) {
    if (c == ';') break;
    if (!IsDigit(c)) {
      reader.PutBack();  // also for ",": the caller reads it next
      break;
    }
    value = static_cast<std::uint16_t>(value * 10U + static_cast<unsigned>(c - '0'));
    ++digits;
    c = reader.Fetch();
    if (c == DrawCommandReader::kEnd) break;
    if (digits > kMaxDigitsBeforeMoreText) {
      reader.Refuse();
      return 0;
    }
  }
  if (negative) value = static_cast<std::uint16_t>(0U - value);
  return static_cast<std::int16_t>(value);
}

// A number after a command letter that may go without one: at the end of the text or before
// the next letter there is none.
std::optional<std::int16_t> ReadOptionalNumber(DrawCommandReader& reader) {
  const int c = reader.Fetch();
  if (c == DrawCommandReader::kEnd) return std::nullopt;
  if (IsCommandLetter(c)) {
    reader.PutBack();
    return std::nullopt;
  }
  return ReadNumber(reader, c);
}

// A number that must follow: the end of the text refuses.
std::int16_t ReadRequiredNumber(DrawCommandReader& reader) {
  const int c = reader.Fetch();
  if (c == DrawCommandReader::kEnd) {
    reader.Refuse();
    return 0;
  }
  return ReadNumber(reader, c);
}

// The "," between two numbers: anything else refuses.
void ExpectComma(DrawCommandReader& reader) {
  if (reader.Fetch() != ',') reader.Refuse();
}

constexpr std::int16_t kMaxScale = 255;
constexpr std::int16_t kMaxQuarterTurns = 3;
constexpr std::int16_t kFullTurn = 360;

using Kind = DrawOp::Kind;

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

class Compiler {
 public:
  Compiler(std::string_view text, DrawProgram& program) : reader_(text), program_(program) {}

  void Run() {
    for (;;) {
      const int c = reader_.Fetch();
      if (c == DrawCommandReader::kEnd) break;
      Command(c);
      if (reader_.refused()) break;
    }
    // Prefixes left over stay set in the pen, as they would after running the string.
    if (blind_) program_.push_back({Kind::kBlind});
    if (no_move_) program_.push_back({Kind::kNoMove});
    if (reader_.refused()) program_.push_back({Kind::kRefuse});
  }

 private:
  void Command(int c) {
    switch (c) {
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H':
        Step(c);
        break;
      case 'M':
        Move();
        break;
      case 'B':
        blind_ = true;
        break;
      case 'N':
        no_move_ = true;
        break;
      case 'C':
        Colour();
        break;
      case 'S':
        Scale();
        break;
      case 'A':
        Angle();
        break;
      case 'T':
        Turn();
        break;
      case 'P':
        Paint();
        break;
      default:
        // Also X, which carries out a string variable: this program has no variables.
        reader_.Refuse();
    }
  }

  // Adds an op unless the command turned out bad.
  void Emit(Kind kind, std::int16_t a = 0, std::int16_t b = 0) {
    if (!reader_.refused()) program_.push_back({kind, false, false, a, b});
  }

  // A movement takes up the prefixes set before it.
  void EmitMovement(Kind kind, std::int16_t a, std::int16_t b) {
    if (reader_.refused()) return;
    program_.push_back({kind, blind_, no_move_, a, b});
    blind_ = false;
    no_move_ = false;
  }

  // step -> ('U'|'D'|'L'|'R'|'E'|'F'|'G'|'H') [number]
  void Step(int letter) {
    const std::int16_t count = ReadOptionalNumber(reader_).value_or(1);
    const Direction d = DirectionOf(letter);
    EmitMovement(Kind::kMoveBy, Mul16(d.x, count), Mul16(d.y, count));
  }

  // move -> 'M' ['+'|'-'] x ',' y   (a sign before x makes it relative)
  void Move() {
    const int first = reader_.Fetch();
    if (first == DrawCommandReader::kEnd) {
      reader_.Refuse();
      return;
    }
    const bool relative = first == '+' || first == '-';
    const std::int16_t x = ReadNumber(reader_, first);
    if (!reader_.refused()) ExpectComma(reader_);
    const std::int16_t y = reader_.refused() ? 0 : ReadRequiredNumber(reader_);
    EmitMovement(relative ? Kind::kMoveBy : Kind::kMoveTo, x, y);
  }

  // C, S and A need a number: a letter or the end of the text after them refuses.
  std::int16_t RequiredArgument() {
    const std::optional<std::int16_t> n = ReadOptionalNumber(reader_);
    if (!n) reader_.Refuse();
    return n.value_or(0);
  }

  // colour -> 'C' number
  void Colour() {
    const std::int16_t n = RequiredArgument();
    Emit(Kind::kColour, ReduceColourNumber(n));
  }

  // scale -> 'S' number   (1 to 255)
  void Scale() {
    const std::int16_t n = RequiredArgument();
    if (n < 1 || n > kMaxScale) reader_.Refuse();
    Emit(Kind::kScale, n);
  }

  // angle -> 'A' number   (0 to 3 quarter turns)
  void Angle() {
    const std::int16_t n = RequiredArgument();
    if (n < 0 || n > kMaxQuarterTurns) reader_.Refuse();
    Emit(Kind::kTurn, static_cast<std::int16_t>(n * 90));
  }

  // turn -> 'T' 'A' number   (-360 to 360 degrees)
  void Turn() {
    if (reader_.Fetch() != 'A') {
      reader_.Refuse();
      return;
    }
    std::int16_t degrees = ReadRequiredNumber(reader_);
    if (degrees < 0) degrees = Add16(degrees, kFullTurn);
    if (degrees < 0 || degrees > kFullTurn) reader_.Refuse();
    Emit(Kind::kTurn, degrees);
  }

  // paint -> 'P' fill ',' border
  void Paint() {
    const std::int16_t fill = ReadRequiredNumber(reader_);
    if (!reader_.refused()) ExpectComma(reader_);
    const std::int16_t border = reader_.refused() ? 0 : ReadRequiredNumber(reader_);
    Emit(Kind::kPaint, ReduceColourNumber(fill), ReduceColourNumber(border));
  }

  DrawCommandReader reader_;
  DrawProgram& program_;
  bool blind_ = false;
  bool no_move_ = false;
};

}  // namespace

void CompileDrawCommands(std::string_view text, DrawProgram& program) {
  program.clear();
  Compiler(text, program).Run();
}

}  // namespace augensumme
