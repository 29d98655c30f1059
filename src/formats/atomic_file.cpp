#include "formats/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinks = 40;  // as many as the kernel follows in one path
constexpr int kNameTries = 100;
constexpr int kNameLetters = 12;
constexpr mode_t kNewFileMode = 0644;  // open() takes the umask off

// The file a write to `named` reaches, and what is there now.
struct Destination {
  fs::path file;                        // `named`, or where its links lead
  std::optional<struct stat> existing;  // nothing for a new file
  std::string problem;                  // why it cannot be written
};

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

Destination destinationOf(const fs::path& named) {
  Destination d{named, std::nullopt, {}};
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(d.file.c_str(), &st) != 0) {
      if (errno != ENOENT) d.problem = std::strerror(errno);
      return d;  // a new file (a missing directory shows when it is made)
    }
    if (S_ISREG(st.st_mode)) {
      d.existing = st;
      return d;
    }
    if (!S_ISLNK(st.st_mode)) {
      d.problem = std::string("it is ") + kindOf(st.st_mode) + ", not a regular file";
      return d;
    }
    if (links == kMostLinks) {
      d.problem = std::strerror(ELOOP);
      return d;
    }
    std::error_code ec;
    const fs::path link = fs::read_symlink(d.file, ec);
    if (ec) {
      d.problem = ec.message();
      return d;
    }
    d.file = link.is_absolute() ? link : d.file.parent_path() / link;
  }
}

fs::path directoryOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string randomLetters(std::random_device& random) {
  static constexpr std::string_view kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string letters;
  for (int i = 0; i < kNameLetters; ++i) letters += kLetters[random() % kLetters.size()];
  return letters;
}

// The rename itself on the disk. The file is in place by then: a directory
// that cannot be flushed (some file systems refuse) does not undo it.
void flushDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(fs::path target) : named_(std::move(target)) { open(); }

void AtomicFile::open() {
  const Destination d = destinationOf(named_);
  final_ = d.file;
  if (!d.problem.empty()) return fail(d.problem);
  std::random_device random;
  for (int i = 0; i < kNameTries && fd_ < 0; ++i) {
    temporary_ = directoryOf(final_) / (final_.filename().string() + ".tmp" + randomLetters(random));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 d.existing ? 0600 : kNewFileMode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    return failWithErrno();
  }
  if (!d.existing) return;
  // The owner where our rights allow it (root writing a player's file keeps
  // it theirs), then the mode, which a change of owner may clear bits of.
  if (::fchown(fd_, d.existing->st_uid, d.existing->st_gid) != 0 && errno != EPERM) {
    return failWithErrno();
  }
  if (::fchmod(fd_, d.existing->st_mode & 07777) != 0) failWithErrno();
}

AtomicFile::~AtomicFile() { removeTemporary(); }

void AtomicFile::write(std::string_view bytes) {
  if (fd_ < 0 || !failure_.empty()) return;
  flushed_ = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failWithErrno();
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void AtomicFile::write(std::span<const uint8_t> bytes) {
  write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string AtomicFile::flush() {
  if (fd_ >= 0 && failure_.empty() && !flushed_) {
    if (::fsync(fd_) != 0) {
      failWithErrno();
    } else {
      flushed_ = true;
    }
  }
  return failure_;
}

std::string AtomicFile::commit() { return publish(true); }

std::string AtomicFile::commitNew() { return publish(false); }

// The temporary renamed over the target, or, when `replace` is false, linked
// in its place (which fails when a file is there) and its own name removed.
std::string AtomicFile::publish(bool replace) {
  if (fd_ < 0 || !flush().empty()) {
    removeTemporary();
    return failure_;
  }
  const int fd = fd_;
  fd_ = -1;
  const bool closed = ::close(fd) == 0;
  if (!closed || (replace ? ::rename(temporary_.c_str(), final_.c_str())
                          : ::link(temporary_.c_str(), final_.c_str())) != 0) {
    failWithErrno();
    removeTemporary();
    return failure_;
  }
  if (!replace) ::unlink(temporary_.c_str());
  temporary_.clear();
  flushDirectory(directoryOf(final_));
  return {};
}

void AtomicFile::fail(const std::string& reason) {
  if (!failure_.empty()) return;
  failure_ = "cannot write " + named_.string();
  if (final_ != named_) failure_ += " (a link to " + final_.string() + ")";
  failure_ += ": " + reason;
}

void AtomicFile::failWithErrno() { fail(std::strerror(errno)); }

void AtomicFile::removeTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::string writeFileAtomically(const fs::path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.write(bytes);
  return file.commit();
}

std::string writeFileAtomically(const fs::path& target, std::span<const uint8_t> bytes) {
  AtomicFile file(target);
  file.write(bytes);
  return file.commit();
}

std::string writeNewFileAtomically(const fs::path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.write(bytes);
  return file.commitNew();
}

std::string writeNewFileAtomically(const fs::path& target, std::span<const uint8_t> bytes) {
  return writeNewFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
