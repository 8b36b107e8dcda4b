// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "host/key_event.h"

namespace augensumme {

// The keyboard buffer of a real keyboard: keys typed while the program is busy wait here,
// oldest first. It holds kCapacity keys; a key typed while it is full is dropped.
class KeyboardQueue {
 public:
  static constexpr std::size_t kCapacity = 16;

  // False when the key was dropped because the buffer is full.
  bool Push(KeyEvent key) {
    if (size_ == kCapacity) return false;
    keys_[(head_ + size_) % kCapacity] = key;
    ++size_;
    return true;
  }

  std::optional<KeyEvent> Pop() {
    if (size_ == 0) return std::nullopt;
    KeyEvent key = keys_[head_];
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return key;
  }

  void Clear() { head_ = size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

 private:
  std::array<KeyEvent, kCapacity> keys_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace augensumme
