// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme-web-replay: the replay tool's runs in the web build (under node), so the
// browser program's services can be checked against the desktop's picture by picture.
#include <string>
#include <vector>

#include "app/replay_run.h"

namespace augensumme {
namespace {

// No PNG library in the web build: only --raw and --throws.
class WebWriter final : public ReplayWriter {
 public:
  std::string_view tool() const override { return "augensumme-web-replay"; }
  bool WritesPng() const override { return false; }
  std::string PngBytes(const PixelStore& /*store*/) const override { return {}; }
};

}  // namespace
}  // namespace augensumme

int main(int argc, char** argv) {
  augensumme::WebWriter writer;
  return augensumme::ReplayMain(std::vector<std::string>(argv + 1, argv + argc), writer);
}
