// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme-replay: runs the program on the headless host from a key script and a virtual
// clock, and writes what the screen shows.
#include <string>
#include <vector>

#include "app/replay_run.h"
#include "platform/png/png_file.h"
#include "platform/posix/out_of_memory.h"
#include "platform/posix/standard_descriptors.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

class DesktopWriter final : public ReplayWriter {
 public:
  std::string_view tool() const override { return "augensumme-replay"; }
  bool WritesPng() const override { return true; }
  std::string PngBytes(const PixelStore& store) const override {
    return EncodePng(PalettedPicture(store, DefaultPalette));
  }
};

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  augensumme::OpenClosedStandardDescriptors();
  augensumme::EndOnOutOfMemory("augensumme-replay");
  augensumme::DesktopWriter writer;
  return augensumme::ReplayMain(std::vector<std::string>(argv + 1, argv + argc), writer);
}
