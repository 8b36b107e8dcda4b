// SPDX-License-Identifier: GPL-2.0-or-later
// Outputs are written whole or not at all, beside the file they replace.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/posix/whole_file.h"
#include "support/scratch.h"

namespace augensumme {
namespace {

namespace fs = std::filesystem;

// Runs WriteFileAtomically against a real scratch directory and checks both what the call reports
// and what is left on disk. Each test sets up files or links with Write and the filesystem
// library, makes the call, then compares contents through Read and the directory's entries through
// Names. The listing matters as much as the contents, because it would show a leftover temporary
// file. SetUp empties the directory first, so remains of an interrupted run cannot upset those
// exact listings.
class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::ScratchPath("dir");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next step looks at it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting lets the tests compare with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(WholeFile, ReplacesAnExistingFileAndLeavesNothingElseBehind) {
  Write(Path("out.txt"), "old contents that are longer");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.txt"), "new", ExistingFile::kReplace, error)) << error;
  EXPECT_EQ(Read(Path("out.txt")), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(WholeFile, ReplacingALinkReplacesTheLinkNotItsTarget) {
  Write(Path("victim"), "keep me");
  fs::create_symlink("victim", dir_ / "out.png");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("out.png"), "new", ExistingFile::kReplace, error)) << error;
  EXPECT_EQ(Read(Path("victim")), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir_ / "out.png"));
  EXPECT_EQ(Read(Path("out.png")), "new");
}

TEST_F(WholeFile, RefusesWhatIsThereWhenAskedTo) {
  Write(Path("victim"), "keep me");
  fs::create_symlink("victim", dir_ / "frame.png");
  // The link's target does not exist, so a check that follows links would find the name free.
  fs::create_symlink("nowhere", dir_ / "dangling.png");
  Write(Path("plain.png"), "old");
  for (const char* name : {"frame.png", "dangling.png", "plain.png"}) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path(name), "new", ExistingFile::kRefuse, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  EXPECT_EQ(Read(Path("victim")), "keep me");
  EXPECT_EQ(Read(Path("plain.png")), "old");
  // A write through the dangling link would have created this file.
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"dangling.png", "frame.png", "plain.png", "victim"}));

  std::string error;
  EXPECT_TRUE(WriteFileAtomically(Path("new.png"), "new", ExistingFile::kRefuse, error)) << error;
  EXPECT_EQ(Read(Path("new.png")), "new");
}

TEST_F(WholeFile, FailsWithTheReasonWhereNoFileCanBe) {
  fs::create_directories(dir_ / "folder");
  // In turn: a parent directory that does not exist, a name taken by a directory, and a path with
  // no file name after the slash.
  for (const std::string& path : {Path("missing/out.txt"), Path("folder"), Path("folder/")}) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "bytes", ExistingFile::kReplace, error)) << path;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

// A full disk, as the file size limit makes it: the write fails part way through.
TEST_F(WholeFile, AWriteThatFailsPartWayKeepsTheOldFile) {
  const std::string path = Path("picture.raw");
  Write(path, "the good picture");
  // The size limit and the signal setting apply to a whole process, so a child takes them and the
  // test runner stays unrestricted.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills the process; when ignored, the write past the limit fails with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // 307200 bytes against a limit of 65536: the first part fits, the rest cannot.
    const rlimit limit{65536, 65536};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool ok =
        WriteFileAtomically(path, std::string(307200, 'x'), ExistingFile::kReplace, error);
    // _exit skips the exit handlers and buffered output copied from the parent, and the child
    // never reaches TearDown, which would delete the directory under the parent.
    _exit(!ok && error.find("picture.raw") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write must fail with a reason";
  EXPECT_EQ(Read(path), "the good picture");
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.raw"});
}

}  // namespace
}  // namespace augensumme
