#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

SmallFileRead refused(std::string problem) {
  return {SmallFileRead::Status::Refused, {}, std::move(problem)};
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a regular file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

SmallFileRead readSmallFile(const std::filesystem::path& file, size_t limit) {
  struct stat link {};
  if (::lstat(file.c_str(), &link) != 0) {
    if (errno == ENOENT) return {SmallFileRead::Status::Missing, {}, "does not exist"};
    return refused(std::string("cannot be read: ") + std::strerror(errno));
  }
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    if (errno == ENOENT) return refused("is a symbolic link to nothing");
    return refused(std::string("cannot be read: ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return refused(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refused(kindOf(st.st_mode));
  const std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > limit) return refused(tooLarge);

  SmallFileRead read{SmallFileRead::Status::Read, {}, {}};
  // Room for the size it has and one byte more, which tells a file that grew
  // while it was read; such a file gets more room up to one byte past the limit.
  read.bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == read.bytes.size()) {
      if (done > limit) break;
      read.bytes.resize(std::min(limit + 1, done * 2));
    }
    const ssize_t n = ::read(in.fd, read.bytes.data() + done, read.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refused(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > limit) return refused(tooLarge);
  read.bytes.resize(done);
  return read;
}

SmallFileRead readTextFile(const std::filesystem::path& file, size_t limit) {
  SmallFileRead read = readSmallFile(file, limit);
  if (read.bytes.starts_with(kByteOrderMark)) read.bytes.erase(0, kByteOrderMark.size());
  return read;
}
