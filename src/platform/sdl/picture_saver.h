// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/picture.h"

namespace augensumme {

// Saves copies of the picture as PNG files in the pictures folder, on a thread of its own, so
// that a save never holds up the program (a pause still ends on its second).
class PictureSaver {
 public:
  struct Result {
    bool saved = false;
    std::string text;  // the file's name, or why it could not be saved
  };

  PictureSaver() = default;
  PictureSaver(const PictureSaver&) = delete;
  PictureSaver& operator=(const PictureSaver&) = delete;
  ~PictureSaver() { Finish(); }

  // Called on the saving thread after each save, to wake whoever waits for the result.
  void SetOnDone(std::function<void()> on_done) { on_done_ = std::move(on_done); }

  // Queues the picture as it is now, named after the local time `when`.
  void Save(const PixelStore& store, const Palette& palette, std::time_t when);
  // The outcome of a finished save, oldest first.
  std::optional<Result> TakeResult();
  // Writes what is queued and ends the thread.
  void Finish();

 private:
  struct Job {
    std::unique_ptr<PixelStore> store;
    Palette palette{};
    std::time_t when = 0;
  };
  void Work();
  Result SaveOne(const Job& job) const;

  std::function<void()> on_done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Result> results_;
  bool finishing_ = false;
  std::thread thread_;
};

}  // namespace augensumme
