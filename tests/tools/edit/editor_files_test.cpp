/*
 * Checks the level editor's file handling on real files: reading a level file whole, replacing
 * one, and adding entries to the episode list. Every test works in the fixture's temporary
 * directory, which is emptied before it and removed after it. The read and write functions return
 * whether they worked and put the reason in a string; addEpisode returns the reason itself, empty
 * on success, and puts further news in the note.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "episode_entry.h"
#include "file_io.h"

namespace fs = std::filesystem;

namespace {

class EditorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("frostopia2-edit-files-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The temporary stream closes at the end of the statement, so the contents are in the file
  // before the next line runs.
  void write(const fs::path& file, const std::string& s) { std::ofstream(file, std::ios::binary) << s; }
  fs::path dir_;
};

TEST_F(EditorFiles, ReadingRefusesWhatIsNotARegularFileOfALevelsSize) {
  bool missing = false;
  std::string why;
  EXPECT_FALSE(readWholeFile(dir_ / "none.lev", missing, why));
  EXPECT_TRUE(missing);
  // missing is still true from the call above, so this also shows that the function resets it.
  EXPECT_FALSE(readWholeFile(dir_, missing, why));
  EXPECT_FALSE(missing);
  EXPECT_NE(why.find("not a regular file"), std::string::npos);
  // Opening a fifo that has no writer normally blocks, so a plain open would hang the test here.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(readWholeFile(dir_ / "fifo", missing, why));  // returns at once
  // This device has no end, so reading until end of file would not finish.
  EXPECT_FALSE(readWholeFile("/dev/zero", missing, why));
  // resize_file needs an existing file, hence the empty write first, joined by the comma operator.
  // The size is one byte over the limit.
  fs::resize_file((write(dir_ / "big.lev", ""), dir_ / "big.lev"), kMostBytes + 1);
  EXPECT_FALSE(readWholeFile(dir_ / "big.lev", missing, why));
  EXPECT_NE(why.find("larger"), std::string::npos);
}

TEST_F(EditorFiles, WritingReplacesTheWholeFileAndKeepsItsPermissions) {
  const fs::path file = dir_ / "a.lev";
  // Longer than the new contents, so that an overwrite without truncation would leave a visible
  // tail.
  write(file, "old contents that are longer");
  ::chmod(file.c_str(), 0640);
  std::string why;
  ASSERT_TRUE(writeWholeFile(file, {'n', 'e', 'w'}, why)) << why;
  EXPECT_EQ(text(file), "new");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // The directory holds a.lev alone; a temporary file left by the write would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no leftovers
}

TEST_F(EditorFiles, WritingThroughASymbolicLinkReplacesTheFileItNames) {
  write(dir_ / "real.lev", "old");
  fs::create_symlink(dir_ / "real.lev", dir_ / "link.lev");
  std::string why;
  ASSERT_TRUE(writeWholeFile(dir_ / "link.lev", {'n', 'e', 'w'}, why)) << why;
  // Renaming a new file over the link's own path would have turned the link into a regular file.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.lev"));
  EXPECT_EQ(text(dir_ / "real.lev"), "new");
}

TEST_F(EditorFiles, WritingOverADirectoryOrIntoAMissingOneFailsAndSaysWhy) {
  std::string why;
  fs::create_directories(dir_ / "sub");
  EXPECT_FALSE(writeWholeFile(dir_ / "sub", {'x'}, why));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
  EXPECT_FALSE(writeWholeFile(dir_ / "missing" / "a.lev", {'x'}, why));
  EXPECT_FALSE(why.empty());
}

TEST_F(EditorFiles, AnEpisodeIsAddedAsTwoLinesAfterTheOthers) {
  // The new entry must end this line first, or its title would run on from first.lev.
  write(dir_ / "episode.lst", "First\r\nfirst.lev");  // no line end after the last
  write(dir_ / "mine.lev", "");
  std::string note;
  EXPECT_EQ(addEpisode(dir_, "My Episode", dir_ / "mine.lev", note), "");
  EXPECT_EQ(text(dir_ / "episode.lst"), "First\r\nfirst.lev\r\nMy Episode\r\nmine.lev\r\n");
  EXPECT_EQ(note, "it is episode 2");
}

TEST_F(EditorFiles, AnEpisodeListIsMadeWhenThereIsNone) {
  write(dir_ / "mine.lev", "");
  std::string note;
  EXPECT_EQ(addEpisode(dir_, "Solo", dir_ / "mine.lev", note), "");
  EXPECT_EQ(text(dir_ / "episode.lst"), "Solo\r\nmine.lev\r\n");
}

TEST_F(EditorFiles, EpisodesTheGameCannotReadAreNotAdded) {
  write(dir_ / "mine.lev", "");
  write(dir_ / "twelveplus.lev", "");
  fs::create_directories(dir_ / "elsewhere");
  write(dir_ / "elsewhere" / "other.lev", "");
  std::string note;
  struct Case {
    std::string title;
    fs::path file;
    std::string reason;
  };
  // Each case breaks one rule: the first title has 17 characters, one too many, and twelveplus.lev
  // has 14 where 12 are allowed.
  const Case cases[] = {
      {"Seventeen letters", dir_ / "mine.lev", "1 to 16 letters"},
      {"", dir_ / "mine.lev", "1 to 16 letters"},
      {"Comma, here", dir_ / "mine.lev", "without commas"},
      {"Long name", dir_ / "twelveplus.lev", "at most 12 characters"},
      {"Away", dir_ / "elsewhere" / "other.lev", "must be in the game directory"},
  };
  for (const Case& c : cases) {
    // A success would return an empty string, in which no reason is found, so it fails here too.
    EXPECT_NE(addEpisode(dir_, c.title, c.file, note).find(c.reason), std::string::npos) << c.title;
  }
  EXPECT_FALSE(fs::exists(dir_ / "episode.lst"));
}

TEST_F(EditorFiles, TheTenthEpisodeIsAddedWithANoteThatTheSelectionStopsAtNine) {
  std::string list;
  // No e.lev exists: the entries already listed need not have their files for another to be added.
  for (int i = 1; i <= 9; ++i) list += "E" + std::to_string(i) + "\r\ne.lev\r\n";
  write(dir_ / "episode.lst", list);
  write(dir_ / "mine.lev", "");
  std::string note;
  EXPECT_EQ(addEpisode(dir_, "Tenth", dir_ / "mine.lev", note), "");
  EXPECT_EQ(note, "it is episode 10; the selection offers only the first nine");
}

}  // namespace
