// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/replay_run.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "app/command_line.h"
#include "app/replay_frames.h"
#include "app/replay_session.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/output_file.h"

namespace augensumme {
namespace {

// Bytes of a message beyond which it is cut; the values in it are shortened before.
constexpr std::size_t kMessageBytes = 1000;

void Report(const ReplayWriter& writer, const std::string& message) {
  const std::string line =
      std::string(writer.tool()) + ": " + ShownText(message, kMessageBytes) + "\n";
  std::fputs(line.c_str(), stderr);
}

// A failure to write `path` ("PATH: reason") with the path shortened, as arguments are.
std::string FileError(const std::string& path, const std::string& error) {
  if (!error.starts_with(path)) return error;
  return ShownArgument(path) + error.substr(path.size());
}

std::string_view RawBytes(const PixelStore& store) {
  return {reinterpret_cast<const char*>(store.pixels.data()), store.pixels.size()};
}

}  // namespace

int RunReplay(const ReplayOptions& options, ReplayWriter& writer) {
  if ((options.png_path || options.frames_dir) && !writer.WritesPng()) {
    Report(writer, "--png and --frames are not written here; use --raw");
    return kReplayBadArguments;
  }
  std::string error;
  std::optional<FrameWriter> frames;
  if (options.frames_dir) {
    frames.emplace(*options.frames_dir, writer);
    const FrameWriter::Prepared prepared = frames->Prepare(error);
    if (prepared != FrameWriter::Prepared::kReady) {
      Report(writer, error);
      return prepared == FrameWriter::Prepared::kHoldsFrames ? kReplayBadArguments : kReplayFailed;
    }
  }

  // The session holds the whole picture: off the stack, where a lack of memory is an
  // allocation's failure rather than a crash.
  const auto session = std::make_unique<ReplaySession>(options);
  ReplaySession& replay = *session;
  const PixelStore& store = replay.picture();
  std::string frame_error;
  if (frames) {
    // After every throw, and at every wait, for a key or in a pause: what was drawn before it.
    replay.on_throw_shown = [&] {
      if (frame_error.empty() && !frames->WriteIfChanged(store, frame_error)) {
        if (frame_error.empty()) frame_error = "a frame could not be written";
      }
    };
    replay.on_wait = replay.on_throw_shown;
  }

  int status = kReplayDone;
  if (!replay.Run()) {
    Report(writer, "a pause or a throw waits for ever on this clock; stopped after " +
                       std::to_string(kPauseReadingLimit) + " readings");
    status = kReplayPauseNeverEnds;
  }
  bool ok = frame_error.empty();
  error = frame_error;
  if (ok && options.png_path) {
    const std::string png = writer.PngBytes(store);
    ok = !png.empty();
    if (!ok) error = *options.png_path + ": the picture cannot be encoded as a PNG";
    if (ok) ok = WriteOutput(*options.png_path, png, error);
    if (!ok) error = FileError(*options.png_path, error);
  }
  if (ok && options.raw_path) {
    ok = WriteOutput(*options.raw_path, RawBytes(store), error);
    if (!ok) error = FileError(*options.raw_path, error);
  }
  if (ok && options.throws_path) {
    ok = WriteOutput(*options.throws_path, replay.throws(), error);
    if (!ok) error = FileError(*options.throws_path, error);
  }
  if (!ok) {
    Report(writer, error);
    return kReplayFailed;
  }
  return status;
}

int ReplayMain(const std::vector<std::string>& arguments, ReplayWriter& writer) {
  try {
    std::string error;
    const auto command = ParseReplayArguments(arguments, error);
    if (!command) {
      Report(writer, error);
      return kReplayBadArguments;
    }
    switch (command->action) {
      case ReplayCommand::Action::kHelp: {
        std::string help = ReplayHelpText(writer.tool());
        if (!writer.WritesPng()) {
          help += "This build writes no PNG pictures: --raw and --throws only.\n";
        }
        return PrintToStandardOutput(writer.tool(), help);
      }
      case ReplayCommand::Action::kVersion:
        return PrintToStandardOutput(writer.tool(), ReplayVersionText(writer.tool()));
      case ReplayCommand::Action::kRun:
        break;
    }
    return RunReplay(command->options, writer);
  } catch (const std::bad_alloc&) {
    // A key script or a run too large for this machine's memory.
    // Nothing that allocates: the message must get out with no memory left.
    const std::string_view tool = writer.tool();
    std::fprintf(stderr, "%.*s: out of memory\n", static_cast<int>(tool.size()), tool.data());
    return kReplayFailed;
  }
}

}  // namespace augensumme
