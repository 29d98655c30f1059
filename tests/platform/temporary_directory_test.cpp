/*
 * Checks that a TemporaryDirectory is a new directory of mode 0700 under TMPDIR, gone with its
 * contents when its scope ends, and that its path is empty when the base does not exist. Each test
 * first points TMPDIR at its own base through a guard object, which therefore has to be built
 * before the directories.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR set for one test, and put back after.
class TemporaryBase {
 public:
  explicit TemporaryBase(const fs::path& base) {
    // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
    if (const char* old = ::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", base.c_str(), 1);
  }
  ~TemporaryBase() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  // Empty when TMPDIR was unset, so the destructor unsets it again.
  std::optional<std::string> old_;
};

}  // namespace

TEST(TemporaryDirectory, FreshPrivateAndRemovedWithWhatItHolds) {
  // Worked out before TMPDIR changes, since temp_directory_path reads it.
  const fs::path base = fs::temp_directory_path() / ("frostopia2-tempdir-test-" + std::to_string(::getpid()));
  fs::create_directories(base);
  const TemporaryBase tmp(base);
  // What someone planted under the old predictable names is never used.
  fs::create_symlink("/etc/passwd", base / "frostopia2-solve-");
  // Outlives the block, so the path can be checked after the directory's destructor has run.
  fs::path first;
  {
    const TemporaryDirectory one("frostopia2-solve-");
    const TemporaryDirectory two("frostopia2-solve-");
    first = one.path();
    ASSERT_FALSE(one.path().empty());
    ASSERT_FALSE(two.path().empty());
    EXPECT_NE(one.path(), two.path());
    EXPECT_EQ(one.path().parent_path(), base);
    EXPECT_TRUE(one.path().filename().string().starts_with("frostopia2-solve-"));
    // lstat does not follow links, so a symlink to a directory would fail here.
    struct stat st {};
    ASSERT_EQ(::lstat(one.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::create_directory(one.path() / "inner");
    std::ofstream(one.path() / "inner" / "trace.jsonl") << "{}\n";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::is_symlink(base / "frostopia2-solve-"));
  fs::remove_all(base);
}

TEST(TemporaryDirectory, NoneWhereNoneCanBeMade) {
  const TemporaryBase tmp("/nonexistent/frostopia2-tmp");
  const TemporaryDirectory none("frostopia2-solve-");
  EXPECT_TRUE(none.path().empty());
}
