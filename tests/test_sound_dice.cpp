// SPDX-License-Identifier: GPL-2.0-or-later
// The sound sources of dice, judged as a statistics teacher would: by the distribution of
// chi-squared over many runs, both tails, and each face alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/seeded_dice.h"
#include "platform/posix/system_dice.h"

namespace augensumme {
namespace {

constexpr int kRuns = 400;
constexpr int kThrows = 1000;

// Chi-squared of the sums 2-12 of `kThrows` throws against fair dice (10 degrees of freedom).
double SumChiSquared(SoundDice& dice) {
  std::array<int, 13> tally{};
  for (int i = 0; i < kThrows; ++i) {
    ++tally[static_cast<std::size_t>(dice.NextDie() + dice.NextDie())];
  }
  double chi = 0;
  for (int sum = 2; sum <= 12; ++sum) {
    const double expected = kThrows * (6.0 - std::abs(sum - 7)) / 36.0;
    const double d = tally[static_cast<std::size_t>(sum)] - expected;
    chi += d * d / expected;
  }
  return chi;
}

// Over 400 runs of 1,000 throws: the mean within 10 +- 0.7 (three standard errors), and each
// 5 % tail holding 20 +- 12 runs (below 3.94 too: dice too even are as wrong as too uneven).
void ExpectSoundDistribution(SoundDice& dice, const std::string& name) {
  std::vector<double> chi;
  for (int r = 0; r < kRuns; ++r) chi.push_back(SumChiSquared(dice));
  double mean = 0;
  int below = 0;
  int above = 0;
  for (double x : chi) {
    mean += x / kRuns;
    below += x < 3.94 ? 1 : 0;
    above += x > 18.31 ? 1 : 0;
  }
  EXPECT_NEAR(mean, 10.0, 0.7) << name;
  EXPECT_NEAR(below, 20, 12) << name;
  EXPECT_NEAR(above, 20, 12) << name;
}

TEST(SoundDice, TheSeededAndTheSystemsDiceAreFairByBothTails) {
  SeededDice seeded(20270102);
  ExpectSoundDistribution(seeded, "seeded");
  SystemDice system;
  std::string error;
  ASSERT_TRUE(system.Available(error)) << error;
  ExpectSoundDistribution(system, "system");
}

TEST(SoundDice, EveryFaceComesAsOftenAsTheOthersAndNothingElse) {
  SeededDice dice(5);
  std::array<int, 7> faces{};
  constexpr int kDice = 600'000;
  for (int i = 0; i < kDice; ++i) {
    const std::int16_t die = dice.NextDie();
    ASSERT_GE(die, 1);
    ASSERT_LE(die, 6);
    ++faces[static_cast<std::size_t>(die)];
  }
  // 100,000 each, standard deviation about 289.
  for (int face = 1; face <= 6; ++face) {
    EXPECT_NEAR(faces[static_cast<std::size_t>(face)], 100'000, 1500) << face;
  }
}

// The same seed gives the same dice, another seed others; the generator is xoshiro256** filled
// by SplitMix64, whose first value from the seed 0 is this.
TEST(SoundDice, TheSeededGeneratorIsTheWellKnownOne) {
  SeededDice a(12345);
  SeededDice b(12345);
  SeededDice c(12346);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::int16_t die = a.NextDie();
    EXPECT_EQ(die, b.NextDie());
    differs = differs || die != c.NextDie();
  }
  EXPECT_TRUE(differs);
  SeededDice zero(0);
  EXPECT_EQ(zero.NextValue(), 0x99EC5F36CB75F2B4U);
}

}  // namespace
}  // namespace augensumme
