// augensumme-web-replay: the replay tool's runs in the web build (under node), so the
// browser program's services can be checked against the desktop's picture by picture.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/replay_options.h"
#include "app/replay_session.h"

namespace augensumme {
namespace {

constexpr int kExitOutputFailed = 1;
constexpr int kExitBadArguments = 2;
constexpr int kExitPauseNeverEnds = 3;

bool WriteFile(const std::string& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(data, static_cast<std::streamsize>(size));
  out.flush();
  return static_cast<bool>(out);
}

int Run(const ReplayOptions& options) {
  ReplaySession replay(options);
  int status = 0;
  if (!replay.Run()) {
    std::fputs("augensumme-web-replay: a pause never ends on this clock\n", stderr);
    status = kExitPauseNeverEnds;
  }
  const std::string& throws = replay.throws();

  const auto& pixels = replay.picture().pixels;
  if (options.raw_path &&
      !WriteFile(*options.raw_path, reinterpret_cast<const char*>(pixels.data()), pixels.size())) {
    std::fprintf(stderr, "augensumme-web-replay: %s: cannot write\n", options.raw_path->c_str());
    return kExitOutputFailed;
  }
  if (options.throws_path && !WriteFile(*options.throws_path, throws.data(), throws.size())) {
    std::fprintf(stderr, "augensumme-web-replay: %s: cannot write\n", options.throws_path->c_str());
    return kExitOutputFailed;
  }
  return status;
}

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto options = augensumme::ParseReplayArguments(arguments, error);
  if (!options) {
    std::fprintf(stderr, "augensumme-web-replay: %s\n", error.c_str());
    return augensumme::kExitBadArguments;
  }
  if (options->png_path || options->frames_dir) {
    std::fputs("augensumme-web-replay: only --raw and --throws are written here\n", stderr);
    return augensumme::kExitBadArguments;
  }
  return augensumme::Run(*options);
}
