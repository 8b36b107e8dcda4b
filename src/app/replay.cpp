// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme-replay: runs the program on the headless host from a key script and a virtual
// clock, and writes what the screen shows.
#include <string>
#include <vector>

#include "app/replay_run.h"
#include "platform/png/png_file.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

class DesktopWriter final : public ReplayWriter {
 public:
  std::string_view tool() const override { return "augensumme-replay"; }
  bool WritesPng() const override { return true; }
  bool WritePng(const std::string& path, const PixelStore& store, ExistingFile existing,
                std::string& error) override {
    return augensumme::WritePng(path, PalettedPicture(store, DefaultPalette), error, existing);
  }
};

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  augensumme::DesktopWriter writer;
  return augensumme::ReplayMain(std::vector<std::string>(argv + 1, argv + argc), writer);
}
