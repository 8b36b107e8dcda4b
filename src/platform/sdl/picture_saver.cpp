// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/picture_saver.h"

#include "platform/sdl/picture_file.h"

namespace augensumme {

void PictureSaver::Save(const PixelStore& store, const Palette& palette, std::time_t when) {
  auto copy = std::make_unique<PixelStore>();
  copy->pixels = store.pixels;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(copy), palette, when});
    finishing_ = false;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

std::optional<PictureSaver::Result> PictureSaver::TakeResult() {
  std::lock_guard lock(mutex_);
  if (results_.empty()) return std::nullopt;
  Result result = std::move(results_.front());
  results_.pop_front();
  return result;
}

void PictureSaver::Finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PictureSaver::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return finishing_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Result result = SaveOne(job);
    {
      std::lock_guard lock(mutex_);
      results_.push_back(std::move(result));
    }
    if (on_done_) on_done_();
  }
}

PictureSaver::Result PictureSaver::SaveOne(const Job& job) const {
  const std::optional<std::string> folder = PicturesFolder();
  if (!folder) return {false, "kein Ordner für Bilder"};
  std::tm local{};
  localtime_r(&job.when, &local);
  std::string error;
  const std::optional<std::string> path =
      SaveNewPicture(*folder, local, *job.store, job.palette, error);
  if (!path) return {false, error};
  return {true, path->substr(path->find_last_of('/') + 1)};
}

}  // namespace augensumme
