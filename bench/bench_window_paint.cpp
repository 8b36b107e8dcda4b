// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/game_flow.h"
#include "game/throw_display.h"
#include "mode3_session.h"
#include "platform/sdl/picture_scaler.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

// A window's pixels, touched once so that no page fault is timed.
struct Window {
  Window(int w, int h) : pixels(static_cast<std::size_t>(w) * h, 1), width(w), height(h) {}
  TargetPixels view() { return {pixels.data(), width, width, height}; }
  std::vector<std::uint32_t> pixels;
  int width;
  int height;
};

PictureColours Colours() {
  PictureColours colours;
  colours.rgb = DefaultPalette;
  return colours;
}

// The board after 180 throws and one more, with the rows that throw wrote and changed.
struct OneThrow {
  OneThrow() {
    board.Run();
    const PixelStore& store = board.session.machine.console.Pixels;
    const PixelStore before = store;
    const std::uint64_t version = store.version;
    PerformThrow(board.session);
    ShowThrow(board.session.machine, board.session.game);
    for (int y = 0; y < kScreenHeight; ++y) {
      const auto row = static_cast<std::size_t>(y);
      const bool written = store.row_versions[row] > version;
      if (written && std::memcmp(&store.pixels[row * kScreenWidth],
                                 &before.pixels[row * kScreenWidth], kScreenWidth) != 0) {
        rows.set(row);
      }
    }
  }
  Mode3Session board;
  RowSet rows;
};

const OneThrow& Throw() {
  static const OneThrow kOneThrow;
  return kOneThrow;
}

void Paint(benchmark::State& state, const PixelStore& store, const RowSet& rows, int width,
           int height, bool fullscreen) {
  Window window(width, height);
  const PictureRect rect =
      fullscreen ? PlaceFullscreenPicture(width, height) : PlacePicture(width, height);
  const PictureColours colours = Colours();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto spans = PaintPicture(store, colours, rect, window.view(), rows);
    bytes = 0;
    for (const RowSpan& span : spans) bytes += static_cast<std::size_t>(span.end - span.first);
    bytes *= static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    benchmark::DoNotOptimize(window.pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["picture_rows"] = static_cast<double>(rows.count());
}

// The anchor: copying as many bytes as the paint writes, between buffers kept warm.
void Memcpy(benchmark::State& state, std::size_t bytes) {
  std::vector<std::uint8_t> from(bytes, 3);
  std::vector<std::uint8_t> to(bytes, 1);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// What a key of mode "2" costs the window at 2x: the rows one throw changed.
void BM_PaintThrowRowsAt2x(benchmark::State& state) {
  Paint(state, Throw().board.session.machine.console.Pixels, Throw().rows, 1280, 960, false);
}
void BM_MemcpyThrowRowsAt2x(benchmark::State& state) {
  Memcpy(state, Throw().rows.count() * 2 * 1280 * sizeof(std::uint32_t));
}

// A whole picture at 2x (a new or uncovered window) and its anchor.
void BM_PaintWholePictureAt2x(benchmark::State& state) {
  Paint(state, Throw().board.session.machine.console.Pixels, RowSet().set(), 1280, 960, false);
}
void BM_MemcpyWholeWindowAt2x(benchmark::State& state) {
  Memcpy(state, std::size_t{1280} * 960 * sizeof(std::uint32_t));
}

// Fullscreen on a 1024 x 768 projector (sharp bilinear, 1.6x) and a 400 x 300 window (area
// averaging), whole pictures.
void BM_PaintWholePictureFullscreen1024x768(benchmark::State& state) {
  Paint(state, Throw().board.session.machine.console.Pixels, RowSet().set(), 1024, 768, true);
}
void BM_PaintWholePictureWindow400x300(benchmark::State& state) {
  Paint(state, Throw().board.session.machine.console.Pixels, RowSet().set(), 400, 300, false);
}

BENCHMARK(BM_PaintThrowRowsAt2x);
BENCHMARK(BM_MemcpyThrowRowsAt2x);
BENCHMARK(BM_PaintWholePictureAt2x);
BENCHMARK(BM_MemcpyWholeWindowAt2x);
BENCHMARK(BM_PaintWholePictureFullscreen1024x768);
BENCHMARK(BM_PaintWholePictureWindow400x300);

}  // namespace
}  // namespace augensumme

BENCHMARK_MAIN();
