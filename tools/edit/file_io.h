#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A level file or episode list, read whole: nothing, with the reason in
// `why`, for anything but a regular file of at most kMostBytes. A file that
// does not exist sets `missing`.
inline constexpr size_t kMostBytes = 8 << 20;
std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file, bool& missing,
                                                  std::string& why);

// Replaces the file with `bytes` at once through the atomic write (see
// AtomicFile); the old file stays whole until then. False, with the reason
// in `why`, when that could not be done.
bool writeWholeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& why);
