/*
 * Carries out a drawing command string on the open picture, starting from the pen state kept in
 * the Machine. The string is looked up as a list of ops; when no rotation is in force and its
 * stamp can be applied, the stamp takes the place of running them. Otherwise the ops run in order,
 * each working on the pen as the ones before left it, and the colour, scale and rotation they set
 * outlast the string.
 */
#include "services/draw_commands.h"

#include "services/console_screen.h"
#include "services/draw_commands_movement.h"
#include "services/draw_commands_program.h"
#include "services/draw_commands_rotation.h"
#include "services/draw_commands_stamp.h"
#include "services/fatal_error.h"
#include "services/fill_region.h"
#include "services/machine.h"

namespace augensumme {
namespace {

// paint -> 'P' fill ',' border
void Paint(Machine& m, std::uint8_t fill, std::uint8_t border) {
  PenState& pen = m.pen;
  // The pen colour changes even when the pen lies outside the clip rectangle and nothing is
  // filled.
  pen.colour = fill;
  const ClipRectangle& clip = pen.clip;
  if (pen.x < clip.left || pen.x > clip.right || pen.y < clip.top || pen.y > clip.bottom) return;
  FillRegion(m, pen.x, pen.y, fill, border);
}

}  // namespace

void ExecuteDrawCommands(Machine& m, std::string_view commands) {
  if (!IsGraphicsMode(m)) ReportFatalError(m, kErrorIllegalCall);
  PenState& pen = m.pen;
  // A prefix left set by an earlier string does not carry over into this one.
  pen.blind_prefix = false;
  pen.no_move_prefix = false;
  CompiledCommands& compiled = pen.programs.ProgramOf(commands);
  // The lettering's strings, drawn wholly on the screen, go as their stamp.
  if (!pen.rotation && ApplyDrawStamp(m, compiled.StampFor(pen.scale))) return;
  using Kind = DrawOp::Kind;
  for (const DrawOp& op : compiled.program) {
    switch (op.kind) {
      case Kind::kMoveBy:
        pen.blind_prefix = op.blind;
        pen.no_move_prefix = op.no_move;
        MovePenBy(m, op.a, op.b);
        break;
      case Kind::kMoveTo:
        pen.blind_prefix = op.blind;
        pen.no_move_prefix = op.no_move;
        MovePenTo(m, op.a, op.b);
        break;
      case Kind::kBlind:
        pen.blind_prefix = true;
        break;
      case Kind::kNoMove:
        pen.no_move_prefix = true;
        break;
      case Kind::kColour:
        pen.colour = static_cast<std::uint8_t>(op.a);
        break;
      case Kind::kScale:
        pen.scale = static_cast<std::uint8_t>(op.a);
        break;
      case Kind::kTurn:
        pen.rotation = TurnFactors(op.a);
        break;
      case Kind::kPaint:
        Paint(m, static_cast<std::uint8_t>(op.a), static_cast<std::uint8_t>(op.b));
        break;
      case Kind::kRefuse:
        ReportFatalError(m, kErrorIllegalCall);
    }
  }
}

}  // namespace augensumme
