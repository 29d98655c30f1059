#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
  // Through a symbolic link to the file it names, which the rename replaces.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::is_symlink(name, ec) ? std::filesystem::weakly_canonical(name, ec) : name;
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    why = reason(file, "not a regular file");
    return false;
  }
  const mode_t mode = exists ? (info.st_mode & 07777) : 0644;
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  std::string temporary = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  Descriptor out{::mkstemp(temporary.data())};
  if (out.fd < 0) {
    why = reason(file, std::strerror(errno));
    return false;
  }
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fchmod(out.fd, mode) == 0 && ::fsync(out.fd) == 0;
  ok = ok && ::close(out.fd) == 0;
  out.fd = -1;
  ok = ok && std::rename(temporary.c_str(), file.c_str()) == 0;
  if (!ok) {
    why = reason(file, std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  Descriptor folder{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
  return true;
}
