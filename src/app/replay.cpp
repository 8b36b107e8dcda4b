// augensumme-replay: runs the program on the headless host from a key script and a virtual
// clock, and writes what the screen shows.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_options.h"
#include "app/replay_session.h"
#include "platform/png/png_file.h"
#include "platform/posix/whole_file.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

constexpr int kExitBadArguments = 2;
constexpr int kExitPauseNeverEnds = 3;
constexpr int kExitOutputFailed = 1;

constexpr const char* kUsage =
    "usage: augensumme-replay --keys SCRIPT [--clock HH:MM:SS.cc] [--tick-ms N]\n"
    "                         [--png FILE] [--raw FILE] [--throws FILE] [--frames DIR]\n";

// Writes a numbered PNG whenever the picture differs from the last one written.
class FrameWriter {
 public:
  FrameWriter(std::string dir, const PixelStore& store) : dir_(std::move(dir)), store_(store) {}

  bool WriteIfChanged() {
    if (written_ > 0 && store_.version == last_version_) return true;
    last_version_ = store_.version;
    if (written_ > 0 && last_.pixels == store_.pixels) return true;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", ++written_);
    last_.pixels = store_.pixels;
    return WritePng(dir_ + name, PalettedPicture(store_, DefaultPalette), error_);
  }

  const std::string& error() const { return error_; }

 private:
  std::string dir_;
  const PixelStore& store_;
  PixelStore last_;
  std::uint64_t last_version_ = 0;
  int written_ = 0;
  std::string error_;
};

int Run(const ReplayOptions& options) {
  ReplaySession replay(options);
  const PixelStore& store = replay.picture();
  std::optional<FrameWriter> frames;
  bool frames_ok = true;
  if (options.frames_dir) {
    frames.emplace(*options.frames_dir, store);
    // After every throw, and at every wait, for a key or in a pause: what was drawn before it.
    replay.on_throw_shown = [&] {
      if (frames_ok) frames_ok = frames->WriteIfChanged();
    };
    replay.on_wait = replay.on_throw_shown;
  }

  int status = 0;
  if (!replay.Run()) {
    std::fputs(
        "augensumme-replay: a pause never ends on this clock; stopped after 10000000 "
        "readings\n",
        stderr);
    status = kExitPauseNeverEnds;
  }
  const std::string& throws = replay.throws();

  std::string error;
  bool ok = frames_ok;
  if (!frames_ok) error = frames->error();
  if (ok && options.png_path)
    ok = WritePng(*options.png_path, PalettedPicture(store, DefaultPalette), error);
  if (ok && options.raw_path) {
    const std::string_view raw(reinterpret_cast<const char*>(store.pixels.data()),
                               store.pixels.size());
    ok = WriteFileAtomically(*options.raw_path, raw, ExistingFile::kReplace, error);
  }
  if (ok && options.throws_path) {
    ok = WriteFileAtomically(*options.throws_path, throws, ExistingFile::kReplace, error);
  }
  if (!ok) {
    std::fprintf(stderr, "augensumme-replay: %s\n", error.c_str());
    return kExitOutputFailed;
  }
  return status;
}

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(augensumme::kUsage, stdout);
    return 0;
  }
  std::string error;
  const auto options = augensumme::ParseReplayArguments(arguments, error);
  if (!options) {
    std::fprintf(stderr, "augensumme-replay: %s\n", error.c_str());
    return augensumme::kExitBadArguments;
  }
  return augensumme::Run(*options);
}
