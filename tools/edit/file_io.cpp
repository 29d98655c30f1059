#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/atomic_file.h"

namespace {
std::string reason(const std::filesystem::path& file, const char* what) {
  return file.string() + ": " + what;
}

// Closes a descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file, bool& missing,
                                                  std::string& why) {
  missing = false;
  // Not blocking on a FIFO; the kind of file is checked on what was opened.
  Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (in.fd < 0) {
    missing = errno == ENOENT;
    why = reason(file, std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = reason(file, "not a regular file");
    return std::nullopt;
  }
  if (static_cast<uint64_t>(info.st_size) > kMostBytes) {
    why = reason(file, "larger than any level file (8 MiB)");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t block[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = reason(file, std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), block, block + n);
    if (bytes.size() > kMostBytes) {
      why = reason(file, "larger than any level file (8 MiB)");
      return std::nullopt;
    }
  }
  return bytes;
}

bool writeWholeFile(const std::filesystem::path& name, const std::vector<uint8_t>& bytes, std::string& why) {
  why = writeFileAtomically(name, bytes);
  return why.empty();
}
