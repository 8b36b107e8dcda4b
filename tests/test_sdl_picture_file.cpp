// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/png/png_file.h"
#include "platform/sdl/picture_file.h"
#include "platform/sdl/picture_saver.h"
#include "services/default_palette.h"

namespace augensumme {
namespace {

namespace fs = std::filesystem;

// Checks which folder saved pictures go to and how the files are named and written. The first test
// parses user-dirs text alone; the others use a fixture that makes an empty home folder and points
// the environment at it, then add folders, settings or variables and ask again. Saved pictures are
// read back as PNG and compared with the store. The environment and the working folder belong to
// the whole process, so these tests must not run side by side in one process.
TEST(PicturesDirInUserDirs, ReadsTheSettingAsTheShellWould) {
  struct Case {
    const char* text = nullptr;
    std::optional<std::string> folder;
  };
  // The last usable line wins: $HOME/a and then $HOME/b gives /home/k/b, but a relative folder
  // after /srv/a leaves /srv/a standing. $HOMEWORK is a different variable, not $HOME with WORK
  // behind it. A last line without a newline still counts.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/k/Bilder"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
       "/home/k/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/bilder der klasse\"", "/srv/bilder der klasse"},
      {"  XDG_PICTURES_DIR=/srv/pics # a comment\n", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/k"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/k/b"},
      {"XDG_PICTURES_DIR=\"$HOME/Fotos \\\"neu\\\"\"", "/home/k/Fotos \"neu\""},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n#XDG_PICTURES_DIR=\"$HOME/x\"\n", std::nullopt},
      {"", std::nullopt},
      // As desktops write it too: CRLF lines, ${HOME}; relative folders count for nothing.
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n", "/home/k/Bilder"},
      {"XDG_PICTURES_DIR=\"${HOME}/Bilder\"\n", "/home/k/Bilder"},
      {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"/srv/a\"\nXDG_PICTURES_DIR=\"Bilder\"\n", "/srv/a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PicturesDirInUserDirs(c.text, "/home/k"), c.folder) << c.text;
  }
}

// A home folder of its own, with the environment pointed at it.
class PictureFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder;
    // remove_all clears what an earlier run with the same id may have left.
    home_ = fs::temp_directory_path() / ("augensumme-pictures-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / ".config");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
      // The value is copied into a string because a later setenv may change what getenv pointed
      // to. A variable that was not set gets no entry.
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
  }
  // The XDG variables are unset first, so one that was not set before the test does not keep the
  // test's value. Owner rights are added back before the delete, which would fail on a folder
  // without them.
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(home_);
  }
  // Replaces the whole file with this one line. The stream is a temporary and closes at the end of
  // the statement, so the next lookup reads the finished file.
  void UserDirs(const std::string& line) {
    std::ofstream(home_ / ".config" / "user-dirs.dirs") << line << "\n";
  }

  fs::path home_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Each step adds something that outranks what is already there, and the lower choices stay in
// place, so the order itself is tested and not just what exists.
TEST_F(PictureFolders, XdgFolderThenPicturesThenHome) {
  EXPECT_EQ(PicturesFolder(), home_.string());
  fs::create_directory(home_ / "Pictures");
  EXPECT_EQ(PicturesFolder(), (home_ / "Pictures").string());
  // Set but missing: not made on a guess.
  UserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
  EXPECT_EQ(PicturesFolder(), (home_ / "Pictures").string());
  fs::create_directory(home_ / "Bilder");
  EXPECT_EQ(PicturesFolder(), (home_ / "Bilder").string());
  // XDG_CONFIG_HOME says where user-dirs.dirs is.
  fs::create_directories(home_ / "elsewhere" / "Fotos");
  std::ofstream(home_ / "elsewhere" / "user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"" << (home_ / "elsewhere" / "Fotos").string() << "\"\n";
  setenv("XDG_CONFIG_HOME", (home_ / "elsewhere").c_str(), 1);
  EXPECT_EQ(PicturesFolder(), (home_ / "elsewhere" / "Fotos").string());
}

TEST_F(PictureFolders, RelativeFoldersInTheEnvironmentCountForNothing) {
  fs::create_directory(home_ / "Pictures");
  const fs::path working = fs::current_path();
  // With the home folder as working folder, the relative name "Bilder" would lead to a real
  // folder; getting Pictures shows that it was refused and not merely missing.
  fs::current_path(home_);
  fs::create_directory(home_ / "Bilder");
  setenv("XDG_PICTURES_DIR", "Bilder", 1);
  EXPECT_EQ(PicturesFolder(), (home_ / "Pictures").string());
  // A relative config folder: ~/.config instead, which says nothing here.
  fs::create_directory(home_ / "elsewhere");
  std::ofstream(home_ / "elsewhere" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  setenv("XDG_CONFIG_HOME", "elsewhere", 1);
  EXPECT_EQ(PicturesFolder(), (home_ / "Pictures").string()) << "the relative config folder";
  // A relative home: the password database's, never the working folder.
  setenv("HOME", "relative-home", 1);
  EXPECT_NE(PicturesFolder(), std::optional<std::string>("relative-home"));
  // The working folder must be put back before TearDown deletes the folder it points to.
  fs::current_path(working);
}

TEST_F(PictureFolders, TheEnvironmentCountsWhenTheFileIsSilent) {
  fs::create_directory(home_ / "Pictures");
  fs::create_directory(home_ / "Bilder");
  setenv("XDG_PICTURES_DIR", (home_ / "Bilder").c_str(), 1);
  EXPECT_EQ(PicturesFolder(), (home_ / "Bilder").string());
  // The variable still names Bilder here, so the file's setting is seen to win over it.
  UserDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"");
  EXPECT_EQ(PicturesFolder(), (home_ / "Pictures").string());
}

TEST_F(PictureFolders, ANewNameForEachPictureNeverOverwriting) {
  PixelStore store;
  store.Set(10, 20, 14);
  std::tm when{};
  // tm counts years from 1900 and months from 0, so month 11 becomes 12 in the file name.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 4;
  when.tm_hour = 8;
  when.tm_min = 5;
  when.tm_sec = 9;
  const std::string folder = home_.string();
  // Number 2 is taken beforehand: the first picture gets the plain name, the second skips to 3,
  // the third gets 4, and this file must keep its text.
  std::ofstream(home_ / "augensumme-2026-12-04-080509-2.png") << "kept";
  std::string error;
  const std::string names[] = {"augensumme-2026-12-04-080509.png",
                               "augensumme-2026-12-04-080509-3.png",
                               "augensumme-2026-12-04-080509-4.png"};
  for (const std::string& name : names) {
    const auto path = SaveNewPicture(folder, when, store, DefaultPalette, error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, (home_ / name).string());
    PixelStore back;
    ASSERT_TRUE(ReadPalettedPng(*path, back, error)) << error;
    EXPECT_EQ(back.pixels, store.pixels);
  }
  std::ifstream kept(home_ / "augensumme-2026-12-04-080509-2.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(PictureFolders, AFolderThatTakesNoFileIsAnErrorWithItsReason) {
  std::tm when{};
  when.tm_year = 126;
  when.tm_mday = 1;
  PixelStore store;
  std::string error;
  EXPECT_FALSE(SaveNewPicture((home_ / "missing").string(), when, store, DefaultPalette, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // /proc exists but takes no new files, even from root, so this is a failed write and not a
  // missing folder.
  EXPECT_FALSE(SaveNewPicture("/proc", when, store, DefaultPalette, error));
  EXPECT_FALSE(error.empty());
  // Neither a partial file nor the missing folder may have been made by the failed attempts.
  for (const auto& entry : fs::directory_iterator(home_)) {
    EXPECT_EQ(entry.path().filename(), ".config") << "left behind: " << entry.path();
  }
}

TEST_F(PictureFolders, TheSaverWritesEveryPictureAskedForAndTellsWhatBecameOfIt) {
  PixelStore first;
  first.Set(1, 1, 15);
  PixelStore second;
  second.Set(2, 2, 12);
  const std::time_t when = std::time(nullptr);
  // Declared outside the block so that it outlives the saver, whose callback holds a reference to
  // it.
  int done = 0;
  {
    PictureSaver saver;
    saver.SetOnDone([&done] { ++done; });
    saver.Save(first, DefaultPalette, when);
    // The copy is taken at once: drawing on afterwards changes nothing saved.
    first.Set(3, 3, 9);
    saver.Save(second, DefaultPalette, when);
    // After Finish the results of both saves are waiting and come out in the order they were asked
    // for. Both carry the same time, so their names differ only by the number added.
    saver.Finish();
    std::vector<std::string> names;
    while (auto result = saver.TakeResult()) {
      ASSERT_TRUE(result->saved) << result->text;
      // The title names the folder too, the home folder as "~".
      ASSERT_TRUE(result->text.starts_with("~/augensumme-")) << result->text;
      names.push_back(result->text.substr(2));
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(done, 2);
    EXPECT_NE(names[0], names[1]);
    std::string error;
    PixelStore back;
    ASSERT_TRUE(ReadPalettedPng((home_ / names[0]).string(), back, error)) << error;
    EXPECT_EQ(back.Get(1, 1), 15);
    EXPECT_EQ(back.Get(3, 3), 0);
    ASSERT_TRUE(ReadPalettedPng((home_ / names[1]).string(), back, error)) << error;
    EXPECT_EQ(back.Get(2, 2), 12);

    // A folder that takes no file: said in the result, and the saver goes on.
    UserDirs("XDG_PICTURES_DIR=\"/proc\"");
    // The saver is still usable after Finish, and it looks the folder up again for this picture:
    // the earlier ones went to the home folder.
    saver.Save(first, DefaultPalette, when);
    saver.Finish();
    const auto failed = saver.TakeResult();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->saved);
    EXPECT_FALSE(failed->text.empty());
  }
}

}  // namespace
}  // namespace augensumme
