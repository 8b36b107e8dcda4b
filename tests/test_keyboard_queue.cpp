// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/keyboard_queue.h"
#include "support/keys.h"

namespace augensumme {
namespace {

// Exercises the keyboard queue as a ring of 16 keys, through filling, overflow, wrapping and
// clearing. Nth supplies distinguishable keys, the letters from 'a' on, so a lost, repeated or
// swapped key shows up in a comparison. Drain reads what is left and thereby empties the queue.
KeyEvent Nth(int n) {
  return KeyEvent::Character(static_cast<std::uint8_t>('a' + n));
}

// Pops until the queue answers with no value, so the caller's queue is empty afterwards.
std::vector<KeyEvent> Drain(KeyboardQueue& queue) {
  std::vector<KeyEvent> keys;
  while (auto key = queue.Pop()) keys.push_back(*key);
  return keys;
}

TEST(KeyboardQueue, HoldsSixteenKeysOldestFirst) {
  KeyboardQueue queue;
  std::vector<KeyEvent> typed;
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(queue.Push(Nth(i))) << i;
    typed.push_back(Nth(i));
  }
  EXPECT_EQ(Drain(queue), typed);
  EXPECT_EQ(queue.Pop(), std::nullopt);
}

TEST(KeyboardQueue, AKeyTypedWhileFullIsDroppedAndTheOthersStay) {
  KeyboardQueue queue;
  for (int i = 0; i < 16; ++i) queue.Push(Nth(i));
  EXPECT_FALSE(queue.Push(KeyEvent::Character(27)));
  EXPECT_FALSE(queue.Push(KeyEvent::Scan(0x3B)));
  // One key taken makes room for exactly one more, which comes last.
  EXPECT_EQ(queue.Pop(), Nth(0));
  EXPECT_TRUE(queue.Push(KeyEvent::Scan(0x48)));
  EXPECT_FALSE(queue.Push(Nth(0)));
  std::vector<KeyEvent> expected;
  for (int i = 1; i < 16; ++i) expected.push_back(Nth(i));
  expected.push_back(KeyEvent::Scan(0x48));
  EXPECT_EQ(Drain(queue), expected);
}

TEST(KeyboardQueue, KeepsTheOrderAcrossManyFillsAndClears) {
  KeyboardQueue queue;
  int next_in = 0;
  int next_out = 0;
  // Push three, take two, again and again: the ring wraps many times.
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 3; ++i) {
      // The number advances only when the key was accepted, so a dropped letter is offered again
      // next and the expected sequence has no gaps. The queue grows by one key a round until it
      // holds 14; from then on two of three pushes fit.
      if (queue.Push(Nth(next_in % 26))) ++next_in;
    }
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(queue.Pop(), Nth(next_out % 26)) << round;
      ++next_out;
    }
  }
  // Full after each round's pushes, two taken since.
  EXPECT_EQ(queue.size(), 14U);
  queue.Clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(queue.Pop(), std::nullopt);
  EXPECT_TRUE(queue.Push(Nth(5)));
  // The ring was left in mid-turn by the rounds above, so this also shows that none of the 14
  // cleared keys comes back.
  EXPECT_EQ(Drain(queue), std::vector<KeyEvent>{Nth(5)});
}

}  // namespace
}  // namespace augensumme
