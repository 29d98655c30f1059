/*
 * Wraps the shared file helpers, turning their results into a value or a reason in `why`.
 */
#include "file_io.h"

#include "formats/atomic_file.h"
#include "platform/text_file.h"

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file, bool& missing,
                                                  std::string& why) {
  const SmallFileRead read = readSmallFile(file, kMostBytes);
  // Set on every call, so callers can tell an absent file from an unreadable one.
  missing = read.status == SmallFileRead::Status::Missing;
  if (read.status != SmallFileRead::Status::Read) {
    why = file.string() + " " + read.problem;
    return std::nullopt;
  }
  return std::vector<uint8_t>(read.bytes.begin(), read.bytes.end());
}

bool writeWholeFile(const std::filesystem::path& name, const std::vector<uint8_t>& bytes, std::string& why) {
  // An empty reason means success.
  why = writeFileAtomically(name, bytes);
  return why.empty();
}
