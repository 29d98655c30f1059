#pragma once

#include <filesystem>
#include <string_view>

// A directory of our own in the system's temporary directory, for files a
// run makes and reads back: a fresh name made by mkdtemp (mode 700), so
// nothing planted there beforehand can stand in for them or redirect them.
// It goes, with all it holds, when this does.
class TemporaryDirectory {
 public:
  // `prefix` begins the name ("frostopia2-solve-").
  explicit TemporaryDirectory(std::string_view prefix);
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  // Empty when no directory could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
