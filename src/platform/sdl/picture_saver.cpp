// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/picture_saver.h"

#include <thread>

#include "platform/sdl/picture_file.h"

namespace augensumme {
namespace {

// The name a picture asked for at `when` has (before any suffix).
std::string PictureName(std::time_t when) {
  // A failed conversion leaves this zeroed, so strftime still reads defined fields.
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  // strftime returns 0 when the text does not fit, and the buffer must not be read then. The stamp
  // for a four-digit year takes 17 characters and its terminator.
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local) == 0) return "augensumme";
  return std::string("augensumme-") + stamp + ".png";
}

}  // namespace

void PictureSaver::SetOnDone(std::function<void()> on_done) {
  std::lock_guard lock(state_->mutex);
  state_->on_done = std::move(on_done);
}

void PictureSaver::Save(const PixelStore& store, const Palette& palette, std::time_t when) {
  State& state = *state_;
  std::function<void()> refused;
  {
    std::lock_guard lock(state.mutex);
    // The picture being saved has already left the queue, so one in work and three waiting make
    // the 4 that the refusal names.
    if (state.jobs.size() >= kMostWaiting) {
      state.results.push_back(
          {false, "es warten schon " + std::to_string(kMostWaiting + 1) + " Bilder"});
      refused = state.on_done;
    } else {
      // Only the pixels are copied, so the caller may go on drawing while the copy waits.
      auto copy = std::make_unique<PixelStore>();
      copy->pixels = store.pixels;
      state.jobs.push_back(Job{std::move(copy), palette, when});
      // Takes back an earlier Finish, so the worker sleeps again once its queue is empty instead
      // of ending.
      state.finishing = false;
      if (!state.running) {
        state.running = true;
        // The thread holds its own reference to the state, since it is detached and nothing joins
        // it.
        std::thread([shared = state_] { Work(shared); }).detach();
      }
    }
  }
  // Called after the lock is released: a callback that calls TakeResult would otherwise block on
  // the same mutex.
  if (refused) refused();
  state.wake.notify_one();
}

std::optional<PictureSaver::Result> PictureSaver::TakeResult() {
  std::lock_guard lock(state_->mutex);
  if (state_->results.empty()) return std::nullopt;
  Result result = std::move(state_->results.front());
  state_->results.pop_front();
  return result;
}

std::vector<std::string> PictureSaver::Finish(std::chrono::milliseconds wait) {
  State& state = *state_;
  std::unique_lock lock(state.mutex);
  if (!state.running) return {};
  state.finishing = true;
  state.wake.notify_one();
  // Waiting releases the mutex, which Work needs to take the remaining jobs and to clear
  // `running`.
  if (state.idle.wait_for(lock, wait, [&] { return !state.running; })) return {};
  // A save that does not end: its thread keeps the shared state; later saves start afresh.
  std::vector<std::string> unsaved;
  if (state.saving) unsaved.push_back(PictureName(*state.saving));
  for (const Job& job : state.jobs) unsaved.push_back(PictureName(job.when));
  // Should the hanging save end after all, Work finds no jobs, sees `finishing` still set and
  // returns.
  state.jobs.clear();
  lock.unlock();
  state_ = std::make_shared<State>();
  {
    std::lock_guard old_lock(state.mutex);
    state_->on_done = state.on_done;
    state.on_done = nullptr;
  }
  return unsaved;
}

void PictureSaver::Work(const std::shared_ptr<State>& shared) {
  State& state = *shared;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(state.mutex);
      state.wake.wait(lock, [&] { return state.finishing || !state.jobs.empty(); });
      // Jobs come before `finishing`, so the queue is written out before the thread ends. Clearing
      // `running` under the lock that found it empty means a concurrent Save either has its job
      // seen here or starts a new thread.
      if (state.jobs.empty()) {
        state.running = false;
        state.idle.notify_all();
        return;
      }
      job = std::move(state.jobs.front());
      state.jobs.pop_front();
      state.saving = job.when;
    }
    // Runs without the lock, so a slow disk blocks neither Save nor TakeResult.
    Result result = SaveOne(job);
    std::function<void()> on_done;
    {
      std::lock_guard lock(state.mutex);
      state.saving.reset();
      state.results.push_back(std::move(result));
      on_done = state.on_done;
    }
    if (on_done) on_done();
  }
}

PictureSaver::Result PictureSaver::SaveOne(const Job& job) {
  const std::optional<std::string> folder = PicturesFolder();
  if (!folder) return {false, "kein Ordner f\u00fcr Bilder"};
  std::tm local{};
  localtime_r(&job.when, &local);
  std::string error;
  const std::optional<std::string> path =
      SaveNewPicture(*folder, local, *job.store, job.palette, error);
  if (!path) return {false, error};
  return {true, ShownPicturePath(*path)};
}

}  // namespace augensumme
