#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// A small file someone hands us (settings, play scripts, a tool's input),
// read whole only when it is a regular file of at most `limit` bytes: a FIFO,
// a device, a directory or a huge file is refused rather than waited on or
// swallowed.
struct SmallFileRead {
  enum class Status { Read, Missing, Refused };
  Status status = Status::Missing;
  std::string bytes;    // Read: the whole file
  std::string problem;  // Missing or Refused: what is wrong ("is a directory")
};

inline constexpr size_t kTextFileLimit = 1 << 20;  // 1 MB

SmallFileRead readSmallFile(const std::filesystem::path& file, size_t limit);

// A text file the same way, a leading UTF-8 byte-order mark dropped.
SmallFileRead readTextFile(const std::filesystem::path& file, size_t limit = kTextFileLimit);
