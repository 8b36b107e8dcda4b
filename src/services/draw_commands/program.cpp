// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/draw_commands/program.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "services/pen.h"

namespace augensumme {
namespace {

constexpr std::int32_t kMaxStampSide = 64;
// Starts (scale, colour) a string gets stamps for; the program's strings start in one or two.
constexpr std::size_t kMaxStarts = 8;

// A stroke of the program, relative to its start point.
struct Stroke {
  std::int32_t x1, y1, x2, y2;
  std::uint8_t colour;
};

// Carries out the program's movements on relative coordinates, without a picture.
class StampTracer {
 public:
  StampTracer(DrawStamp& stamp, std::uint8_t scale, std::uint8_t colour)
      : stamp_(stamp), scale_(scale), colour_(colour) {}

  // False where the program cannot be stamped.
  bool Take(const DrawOp& op) {
    using Kind = DrawOp::Kind;
    switch (op.kind) {
      case Kind::kMoveBy:
        Move(op);
        return true;
      case Kind::kBlind:
        blind_ = true;
        return true;
      case Kind::kNoMove:
        no_move_ = true;
        return true;
      case Kind::kColour:
        colour_ = static_cast<std::uint8_t>(op.a);
        stamp_.sets_colour = true;
        return true;
      case Kind::kScale:
        scale_ = static_cast<std::uint8_t>(op.a);
        return true;
      default:
        return false;
    }
  }

  void Finish() {
    stamp_.end_x = x_;
    stamp_.end_y = y_;
    stamp_.end_scale = scale_;
    stamp_.end_colour = colour_;
    stamp_.end_blind = blind_;
    stamp_.end_no_move = no_move_;
  }

  const std::vector<Stroke>& strokes() const { return strokes_; }

 private:
  void Include(std::int32_t x, std::int32_t y) {
    stamp_.min_x = std::min(stamp_.min_x, x);
    stamp_.max_x = std::max(stamp_.max_x, x);
    stamp_.min_y = std::min(stamp_.min_y, y);
    stamp_.max_y = std::max(stamp_.max_y, y);
  }

  void Move(const DrawOp& op) {
    const std::int32_t new_x = x_ + Scaled(op.a, scale_);
    const std::int32_t new_y = y_ + Scaled(op.b, scale_);
    Include(new_x, new_y);
    blind_ = op.blind;
    no_move_ = op.no_move;
    FinishMovement(
        blind_, no_move_,
        [&] {
          strokes_.push_back({new_x, new_y, x_, y_, colour_});
        },
        [&] {
          x_ = new_x;
          y_ = new_y;
        });
  }

  DrawStamp& stamp_;
  std::uint8_t scale_;
  std::uint8_t colour_;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  bool blind_ = false;
  bool no_move_ = false;
  std::vector<Stroke> strokes_;
};

// The pixels the strokes leave, each in the colour of the last stroke over it, on a grid the
// size of the program's extent.
class StampCanvas {
 public:
  static constexpr std::uint16_t kUntouched = 0xFFFF;

  StampCanvas(const DrawStamp& stamp)
      : left_(stamp.min_x),
        top_(stamp.min_y),
        width_(stamp.max_x - stamp.min_x + 1),
        height_(stamp.max_y - stamp.min_y + 1),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kUntouched) {}

  void Draw(const Stroke& s) {
    TraceLine(s.x1, s.y1, s.x2, s.y2, [&](std::int32_t x, std::int32_t y) {
      cells_[Index(x - left_, y - top_)] = s.colour;
    });
  }

  // The canvas row by row, from the first set pixel of each row to its last.
  void TakeRows(DrawStamp& stamp) const {
    for (std::int32_t y = 0; y < height_; ++y) {
      std::int32_t first = 0;
      while (first < width_ && cells_[Index(first, y)] == kUntouched) ++first;
      if (first == width_) continue;
      std::int32_t end = width_;
      while (cells_[Index(end - 1, y)] == kUntouched) --end;
      StampRow row{static_cast<std::int16_t>(first + left_), static_cast<std::int16_t>(y + top_),
                   static_cast<std::uint16_t>(end - first), true,
                   static_cast<std::uint32_t>(stamp.colours.size())};
      for (std::int32_t x = first; x < end; ++x) {
        const std::uint16_t cell = cells_[Index(x, y)];
        const bool set = cell != kUntouched;
        row.full = row.full && set;
        stamp.colours.push_back(set ? static_cast<std::uint8_t>(cell) : 0);
        stamp.mask.push_back(set ? 0xFF : 0);
      }
      stamp.rows.push_back(row);
    }
  }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  std::int32_t left_, top_, width_, height_;
  std::vector<std::uint16_t> cells_;
};

}  // namespace

DrawStamp MakeDrawStamp(const DrawProgram& program, std::uint8_t start_scale,
                        std::uint8_t start_colour) {
  DrawStamp stamp;
  StampTracer tracer(stamp, start_scale, start_colour);
  for (const DrawOp& op : program) {
    if (!tracer.Take(op)) return DrawStamp{};
  }
  tracer.Finish();
  // Stamps pay for the small shapes drawn again and again: the lettering's cells, the markers,
  // the erasers. Anything larger goes command by command, which also bounds their memory.
  if (stamp.max_x - stamp.min_x >= kMaxStampSide || stamp.max_y - stamp.min_y >= kMaxStampSide) {
    return DrawStamp{};
  }
  if (!tracer.strokes().empty()) {
    StampCanvas canvas(stamp);
    for (const Stroke& s : tracer.strokes()) canvas.Draw(s);
    canvas.TakeRows(stamp);
  }
  stamp.usable = true;
  return stamp;
}

const DrawStamp& CompiledCommands::StampFor(std::uint8_t start_scale, std::uint8_t start_colour) {
  // The start colour matters only to a program that draws before it sets a colour.
  if (!uses_start_colour) start_colour = 0;
  for (const auto& [start, stamp] : stamps) {
    if (start.scale == start_scale && start.colour == start_colour) return stamp;
  }
  static const DrawStamp kNone;
  if (stamps.size() >= kMaxStarts) return kNone;
  return stamps
      .emplace_back(Start{start_scale, start_colour},
                    MakeDrawStamp(program, start_scale, start_colour))
      .second;
}

bool DrawsBeforeSettingColour(const DrawProgram& program) {
  for (const DrawOp& op : program) {
    if (op.kind == DrawOp::Kind::kColour) return false;
    if ((op.kind == DrawOp::Kind::kMoveBy || op.kind == DrawOp::Kind::kMoveTo) && !op.blind) {
      return true;
    }
  }
  return false;
}

}  // namespace augensumme
