#include "support/test_machine.h"

#include <gtest/gtest.h>

#include "services/console.h"

namespace augensumme::testing {

HeadlessHost::Options TestMachine::NoKeysOptions() {
  HeadlessHost::Options options;
  options.end_when_keys_run_out = false;
  return options;
}

TestMachine::TestMachine(HeadlessHost::Options options, bool graphics)
    : host(std::move(options)), m(host) {
  if (graphics) SetGraphicsMode(m);
}

std::vector<KeyEvent> Keys(std::string_view characters) {
  std::vector<KeyEvent> keys;
  for (char c : characters) keys.push_back(KeyEvent::Character(static_cast<std::uint8_t>(c)));
  return keys;
}

std::set<Point> SetPixels(const PixelStore& store) {
  std::set<Point> points;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (store.Get(x, y) != 0) points.emplace(x, y);
    }
  }
  return points;
}

int CountColour(const PixelStore& store, std::uint8_t colour) {
  int count = 0;
  for (auto p : store.pixels) count += p == colour ? 1 : 0;
  return count;
}

}  // namespace augensumme::testing
