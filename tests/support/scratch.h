// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace augensumme::testing {

// The process's own folder in the temporary folder, made on first use and removed with all in
// it when the process ends, so that suites running side by side (two builds, two clones on one
// machine) never share a file and leave nothing behind.
class ScratchFolder {
 public:
  static const std::filesystem::path& Path() {
    static const ScratchFolder kFolder;
    return kFolder.path_;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  ScratchFolder()
      : path_(std::filesystem::path(::testing::TempDir()) /
              ("augensumme-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }

  std::filesystem::path path_;
};

// A path for the running test's own files, named after the test and `name`.
inline std::string ScratchPath(std::string_view name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test =
      info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "";
  std::replace(test.begin(), test.end(), '/', '_');
  return (ScratchFolder::Path() / (test + "-" + std::string(name))).string();
}

}  // namespace augensumme::testing
