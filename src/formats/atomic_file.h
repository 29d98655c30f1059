#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// A file replaced whole or not at all, for every file a program writes out.
// The bytes go to a new temporary file beside the target (created
// exclusively, under an unpredictable name), which is flushed to the disk
// and renamed over the target; then the directory is flushed. The target
// keeps its mode and, where allowed, its owner (a new file is 0644 less the
// umask). A symbolic link is followed to the file it leads to, which is
// replaced while the link stays. Only a regular file, or none, is replaced:
// a directory, FIFO, device or socket is refused before anything is written.
// Until commit() succeeds the target is as it was; a temporary that is not
// committed is removed. Failures read "cannot write PATH: reason".
class AtomicFile {
 public:
  // Makes the temporary; failure() says why when it could not be made.
  explicit AtomicFile(std::filesystem::path target);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  // Appends to the temporary. The first failure is kept, and later writes
  // do nothing.
  void write(std::string_view bytes);
  void write(std::span<const uint8_t> bytes);

  // The bytes written so far on the disk; an empty string, or what went wrong.
  std::string flush();
  // flush(), then the temporary renamed over the target; an empty string, or
  // what went wrong (the target then is as it was).
  std::string commit();
  // As commit(), but only where there is no file yet: one that is there, or
  // comes in the meantime, is kept, and the failure says it exists.
  std::string commitNew();

  // Empty while everything has gone well.
  const std::string& failure() const { return failure_; }

 private:
  void open();
  void fail(const std::string& reason);
  void failWithErrno();
  void removeTemporary();
  std::string publish(bool replace);

  std::filesystem::path named_;  // as the caller named it
  std::filesystem::path final_;  // the file replaced: named_, or where its links lead
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool flushed_ = false;
  std::string failure_;
};

// The whole file at once: an empty string, or what went wrong.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);
std::string writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
// The whole file at once where there is no file yet (see commitNew()).
std::string writeNewFileAtomically(const std::filesystem::path& target, std::string_view bytes);
std::string writeNewFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
