#include "services/draw_commands/program.h"

#include <algorithm>
#include <cstdlib>

namespace augensumme {
namespace {

class StampMaker {
 public:
  StampMaker(DrawStamp& stamp, std::uint8_t scale) : stamp_(stamp), scale_(scale) {}

  // False where the program cannot be stamped.
  bool Take(const DrawOp& op) {
    using Kind = DrawOp::Kind;
    switch (op.kind) {
      case Kind::kMoveBy:
        return Move(op);
      case Kind::kBlind:
        blind_ = true;
        return true;
      case Kind::kNoMove:
        no_move_ = true;
        return true;
      case Kind::kColour:
        colour_ = static_cast<std::uint8_t>(op.a);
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

 private:
  void Include(std::int32_t x, std::int32_t y) {
    stamp_.min_x = std::min(stamp_.min_x, x);
    stamp_.max_x = std::max(stamp_.max_x, x);
    stamp_.min_y = std::min(stamp_.min_y, y);
    stamp_.max_y = std::max(stamp_.max_y, y);
  }

  bool Move(const DrawOp& op) {
    const std::int32_t new_x = x_ + Scaled(op.a, scale_);
    const std::int32_t new_y = y_ + Scaled(op.b, scale_);
    Include(new_x, new_y);
    if (!op.blind && !AddStroke(new_x, new_y, x_, y_)) return false;
    if (!op.no_move) {
      x_ = new_x;
      y_ = new_y;
    }
    blind_ = false;
    no_move_ = false;
    return true;
  }

  // The stroke as the rasteriser traces it: from the end with the smaller x.
  bool AddStroke(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int32_t dx = x2 - x1;
    const std::int32_t dy = y2 - y1;
    const std::int32_t m = std::abs(dy);
    if (m != 0 && dx != 0 && m != dx) return false;
    const auto run_dx = static_cast<std::int8_t>(dx == 0 ? 0 : 1);
    const auto run_dy = static_cast<std::int8_t>(m == 0 ? 0 : (dy < 0 ? -1 : 1));
    stamp_.runs.push_back({x1, y1, run_dx, run_dy, static_cast<int>(std::max(dx, m) + 1), colour_});
    return true;
  }

  DrawStamp& stamp_;
  std::uint8_t scale_;
  std::uint8_t colour_ = DrawStamp::kStartColour;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  bool blind_ = false;
  bool no_move_ = false;
};

}  // namespace

DrawStamp MakeDrawStamp(const DrawProgram& program, std::uint8_t start_scale) {
  DrawStamp stamp;
  StampMaker maker(stamp, start_scale);
  for (const DrawOp& op : program) {
    if (!maker.Take(op)) {
      stamp = DrawStamp{};
      return stamp;
    }
  }
  maker.Finish();
  stamp.usable = true;
  return stamp;
}

}  // namespace augensumme
