// SPDX-License-Identifier: GPL-2.0-or-later
// dice-fairness: how sound each source of dice is, by the distribution over many runs. For the
// program's own dice (its generator reseeded from the clock, one throw per clock value) on a
// virtual clock at six hours of the day, and for the sound sources: 25 runs of 1,000 and of
// 10,000 throws at the pace of the page's buttons (readings 1 ms apart: one throw per hundredth
// for the program's dice) and 200 runs of mode 3's 180 throws (the program's dice). Each cell:
// the mean chi-squared of the sums (10 degrees of freedom), the runs below its 5 % point 3.94
// and above its 95 % point 18.31, a Kolmogorov-Smirnov p-value of the runs' chi-squared values
// against that distribution, the share of the convergence chart's points outside p +- 2 sigma,
// and the share of throws equal to the throw 128 before (1 in 36 by chance).
//
// The game's own ThrowDice on a headless host, so the generator, the clock and the rule are
// the program's code; nothing is drawn. The sound sources must pass, over the 150 runs of
// each length: mean chi-squared within 10 +- 1.5, KS p above 0.01, each tail at most 4 in 25.
// The program's dice are reported as they are. Exit status 1 when a sound source fails.
//   dice-fairness
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/session.h"
#include "game/throw_dice.h"
#include "host/seeded_dice.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/system_dice.h"

namespace augensumme {
namespace {

constexpr double kLowTail = 3.94;    // 5 % point of chi-squared with 10 degrees of freedom
constexpr double kHighTail = 18.31;  // 95 % point

enum class Source { kClock, kSystem, kSeeded };

const char* SourceName(Source source) {
  switch (source) {
    case Source::kClock:
      return "program (clock)";
    case Source::kSystem:
      return "system (getrandom)";
    case Source::kSeeded:
      return "seeded (xoshiro256**)";
  }
  return "";
}

struct Hour {
  const char* name;
  std::uint32_t ms;
};
constexpr std::uint32_t HourMs(int h, int m) {
  return static_cast<std::uint32_t>((h * 60 + m) * 60'000);
}
constexpr Hour kHours[] = {{"01:58", HourMs(1, 58)}, {"03:00", HourMs(3, 0)},
                           {"06:28", HourMs(6, 28)}, {"08:30", HourMs(8, 30)},
                           {"09:58", HourMs(9, 58)}, {"19:58", HourMs(19, 58)}};

double SumProbability(int sum) {
  return (6.0 - std::abs(sum - 7)) / 36.0;
}

// What one run of throws gives.
struct RunFigures {
  double chi_squared = 0;
  long points = 0;   // convergence points, all sums
  long outside = 0;  // of them outside p +- 2 sigma
  long pairs = 0;    // throws with one 128 before
  long repeats = 0;  // of them equal to it
};

// The run's throws as the game makes them, `count` in a row on `s`.
RunFigures ThrowRun(Session& s, int count) {
  std::array<long, 13> tally{};
  std::vector<std::array<std::int16_t, 2>> dice;
  dice.reserve(static_cast<std::size_t>(count));
  RunFigures f;
  int next_point = 1;
  for (int n = 1; n <= count; ++n) {
    ThrowDice(s);
    ++tally[static_cast<std::size_t>(s.game.Die1 + s.game.Die2)];
    dice.push_back({s.game.Die1, s.game.Die2});
    if (n >= 129 &&
        dice[static_cast<std::size_t>(n - 1)] == dice[static_cast<std::size_t>(n - 129)]) {
      ++f.repeats;
    }
    if (n >= 129) ++f.pairs;
    // The page's convergence chart: points at 1, 2, ... growing by 4 %, and at the end.
    if (n == next_point || n == count) {
      for (int sum = 2; sum <= 12; ++sum) {
        const double p = SumProbability(sum);
        const double share = static_cast<double>(tally[static_cast<std::size_t>(sum)]) / n;
        ++f.points;
        if (std::abs(share - p) > 2 * std::sqrt(p * (1 - p) / n)) ++f.outside;
      }
      while (next_point <= n) {
        next_point = std::max(next_point + 1, static_cast<int>(std::lround(next_point * 1.04)));
      }
    }
  }
  for (int sum = 2; sum <= 12; ++sum) {
    const double expected = count * SumProbability(sum);
    const double d = static_cast<double>(tally[static_cast<std::size_t>(sum)]) - expected;
    f.chi_squared += d * d / expected;
  }
  return f;
}

// Chi-squared with 10 degrees of freedom: P(X <= x), in closed form for an even number.
double ChiSquared10Cdf(double x) {
  const double h = x / 2;
  double term = 1;
  double sum = 1;
  for (int i = 1; i < 5; ++i) {
    term *= h / i;
    sum += term;
  }
  return 1 - std::exp(-h) * sum;
}

// Kolmogorov-Smirnov p-value of `values` against ChiSquared10Cdf (Stephens' approximation).
double KsPValue(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto n = static_cast<double>(values.size());
  double d = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double f = ChiSquared10Cdf(values[i]);
    d = std::max({d, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
  }
  const double lambda = (std::sqrt(n) + 0.12 + 0.11 / std::sqrt(n)) * d;
  double p = 0;
  for (int k = 1; k <= 100; ++k) {
    p += 2 * ((k % 2 == 1) ? 1 : -1) * std::exp(-2.0 * k * k * lambda * lambda);
  }
  return std::clamp(p, 0.0, 1.0);
}

struct Cell {
  std::vector<double> chi_squared;
  long points = 0, outside = 0, pairs = 0, repeats = 0;

  void Add(const RunFigures& f) {
    chi_squared.push_back(f.chi_squared);
    points += f.points;
    outside += f.outside;
    pairs += f.pairs;
    repeats += f.repeats;
  }
  double Mean() const {
    double sum = 0;
    for (double x : chi_squared) sum += x;
    return sum / static_cast<double>(chi_squared.size());
  }
  long Below() const {
    return std::count_if(chi_squared.begin(), chi_squared.end(),
                         [](double x) { return x < kLowTail; });
  }
  long Above() const {
    return std::count_if(chi_squared.begin(), chi_squared.end(),
                         [](double x) { return x > kHighTail; });
  }
  // The criterion for a sound source, its tails scaled from 4 in 25 runs.
  bool Sound() const {
    const auto runs = static_cast<double>(chi_squared.size());
    return std::abs(Mean() - 10) <= 1.5 && KsPValue(chi_squared) > 0.01 &&
           static_cast<double>(Below()) <= runs * 4 / 25 &&
           static_cast<double>(Above()) <= runs * 4 / 25;
  }
};

// A fresh program on a virtual clock from `start_ms`, each reading 1 ms after the one before.
struct Program {
  Program(Source source, std::uint32_t start_ms, std::uint64_t seed)
      : host(Options(start_ms)), session(std::make_unique<Session>(host)), seeded(seed) {
    if (source == Source::kSystem) session->sound_dice = &system;
    if (source == Source::kSeeded) session->sound_dice = &seeded;
  }
  static HeadlessHost::Options Options(std::uint32_t start_ms) {
    HeadlessHost::Options o;
    o.clock_start_ms = start_ms;
    o.tick_ms = 1;
    o.pause_reading_limit = UINT64_MAX;
    return o;
  }
  HeadlessHost host;
  std::unique_ptr<Session> session;
  SystemDice system;
  SeededDice seeded;
};

void PrintRow(const char* source, const char* hour, const char* runs, const Cell& c) {
  std::printf(
      "| %-21s | %s | %-14s | %6.2f | %2ld / %2ld | %6.3f | %5.1f %% | %5.2f %% |\n", source, hour,
      runs, c.Mean(), c.Below(), c.Above(), KsPValue(c.chi_squared),
      100.0 * static_cast<double>(c.outside) / static_cast<double>(c.points),
      c.pairs > 0 ? 100.0 * static_cast<double>(c.repeats) / static_cast<double>(c.pairs) : 0.0);
}

}  // namespace
}  // namespace augensumme

int main() {
  using augensumme::Cell;
  using augensumme::Program;
  using augensumme::Source;
  std::string error;
  if (!augensumme::SystemDice().Available(error)) {
    std::fprintf(stderr, "dice-fairness: %s\n", error.c_str());
    return 1;
  }
  std::printf(
      "| source                | time  | runs x throws  | mean chi2 | below 3.94 / above 18.31 | "
      "KS p | outside +-2 sigma | equal to 128 before |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  bool sound = true;
  std::uint64_t seed = 1;
  for (const Source source : {Source::kClock, Source::kSystem, Source::kSeeded}) {
    for (const int length : {1000, 10000}) {
      Cell pooled;
      for (const auto& hour : augensumme::kHours) {
        // One program, its 25 runs one after the other, as a pupil presses the button again.
        Program program(source, hour.ms, seed++);
        Cell cell;
        for (int run = 0; run < 25; ++run) {
          const auto f = augensumme::ThrowRun(*program.session, length);
          cell.Add(f);
          pooled.Add(f);
        }
        augensumme::PrintRow(augensumme::SourceName(source), hour.name,
                             length == 1000 ? "25 x 1,000" : "25 x 10,000", cell);
      }
      if (source != Source::kClock) {
        const bool passed = pooled.Sound();
        sound = sound && passed;
        augensumme::PrintRow(augensumme::SourceName(source), "all  ",
                             passed ? "150: sound" : "150: NOT SOUND", pooled);
      }
    }
  }
  for (const auto& hour : augensumme::kHours) {
    // Mode 3 at 200 program starts, 1.37 s apart.
    Cell cell;
    for (int run = 0; run < 200; ++run) {
      Program program(Source::kClock, hour.ms + static_cast<std::uint32_t>(run) * 1370, 0);
      cell.Add(augensumme::ThrowRun(*program.session, 180));
    }
    augensumme::PrintRow("program, mode 3", hour.name, "200 x 180", cell);
  }
  return sound ? 0 : 1;
}
