// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/picture.h"

namespace augensumme {

// Saves copies of the picture as PNG files in the pictures folder, on a thread of its own, so
// that a save never holds up the program (a pause still ends on its second), not even one
// that never ends (a folder on a network that hangs): a few pictures wait at most, and the
// end waits for them only so long.
class PictureSaver {
 public:
  struct Result {
    bool saved = false;
    std::string text;  // the file's path as the title shows it, or why it could not be saved
  };

  // Pictures that may wait besides the one being saved; a further one is refused.
  static constexpr std::size_t kMostWaiting = 3;
  // How long the end waits for the pictures asked for.
  static constexpr std::chrono::milliseconds kFinishWait{2000};

  PictureSaver() = default;
  PictureSaver(const PictureSaver&) = delete;
  PictureSaver& operator=(const PictureSaver&) = delete;
  ~PictureSaver() { Finish(); }

  // Called on the saving thread after each save (and at once for a refused one), to wake
  // whoever waits for the result.
  void SetOnDone(std::function<void()> on_done);

  // Queues the picture as it is now, named after the local time `when`; when too many wait,
  // the result says it is not saved.
  void Save(const PixelStore& store, const Palette& palette, std::time_t when);
  // The outcome of a finished save, oldest first.
  std::optional<Result> TakeResult();
  // Writes what is queued and ends the thread, waiting at most `wait`. Returns the file names
  // of the pictures that were not saved by then (the thread is left to itself).
  std::vector<std::string> Finish(std::chrono::milliseconds wait = kFinishWait);

 private:
  struct Job {
    std::unique_ptr<PixelStore> store;
    Palette palette{};
    std::time_t when = 0;
  };
  // Shared with the thread, which may outlive the saver when a save never ends.
  struct State {
    std::function<void()> on_done;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::optional<std::time_t> saving;  // the picture being saved
    std::deque<Result> results;
    bool finishing = false;
    bool running = false;
  };
  static void Work(const std::shared_ptr<State>& state);
  static Result SaveOne(const Job& job);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace augensumme
