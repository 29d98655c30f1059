/*
 * Finds game files by bare name in one or two directories and reads or writes them at explicit
 * offsets. A name is checked first, then looked up, then opened; the resulting RandomAccessFile
 * owns the descriptor and closes it when destroyed. Failures to open, read, write or sync are
 * raised as the game's own error numbers, with the path.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/game_error.h"
#include "platform/letter_case.h"

namespace {
// The errno of a failed file operation as the game's error number.
int errorNumberFor(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return error::kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return error::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::kDiskFull;
    case EIO:
      return error::kDeviceIo;
    case ENAMETOOLONG:
      return error::kBadFileName;
    case ENOTDIR:
      return error::kPathNotFound;
    case ENOMEM:
      return error::kOutOfMemory;
    case ENXIO:
    case ENODEV:
      return error::kDeviceUnavailable;
    default:
      return error::kPathFileAccess;
  }
}

[[noreturn]] void raiseErrno(int err, const std::filesystem::path& path) {
  raiseError(errorNumberFor(err), path.string());
}
}  // namespace

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  // Without this the moved-from object's destructor would close the descriptor that the new object
  // now owns.
  other.fd_ = -1;
}

RandomAccessFile::~RandomAccessFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::vector<uint8_t> RandomAccessFile::readAt(uint64_t offset, size_t size) const {
  std::vector<uint8_t> bytes(size, 0);
  size_t done = 0;
  while (done < size) {
    // pread may return fewer bytes than asked, so the loop goes on from offset + done. Reading 100
    // bytes at 950 of a 1000-byte file gets 50, then 0, and the last 50 stay zero.
    const ssize_t n = ::pread(fd_, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      raiseErrno(errno, path_);
    }
    if (n == 0) break;  // the rest lies beyond the end: zero bytes
    done += static_cast<size_t>(n);
  }
  return bytes;
}

void RandomAccessFile::writeAt(uint64_t offset, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A short write is continued in the same way; when a later part fails, the bytes already
    // written stay in the file.
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      raiseErrno(errno, path_);
    }
    done += static_cast<size_t>(n);
  }
}

uint64_t RandomAccessFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) raiseErrno(errno, path_);
  return static_cast<uint64_t>(st.st_size);
}

void RandomAccessFile::sync() {
  if (::fsync(fd_) != 0) raiseErrno(errno, path_);
}

bool Files::isSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 is needed to include the NUL character, at which a plain literal would
  // end.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void Files::checkName(std::string_view name) {
  if (!isSafeName(name)) raiseError(error::kBadFileName, std::string(name));
}

std::optional<std::filesystem::path> Files::findIn(const std::filesystem::path& dir,
                                                   std::string_view name) const {
  const std::filesystem::path exact = dir / std::string(name);
  std::error_code ec;
  // The exact spelling wins over other letter cases; among several of those, the directory's own
  // order decides. A directory that cannot be opened gives an empty scan, and so no file.
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (sameLetters(entry.path().filename().string(), name) && entry.is_regular_file(ec)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Files::find(std::string_view name) const {
  checkName(name);
  if (writableDir_) {
    if (auto p = findIn(*writableDir_, name)) return p;
  }
  return findIn(dir_, name);
}

std::vector<uint8_t> Files::readAll(std::string_view name) const {
  const auto path = find(name);
  if (!path) raiseError(error::kFileNotFound, (dir_ / std::string(name)).string());
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raiseErrno(errno, *path);
  RandomAccessFile file(fd, *path);
  return file.readAt(0, static_cast<size_t>(file.size()));
}

RandomAccessFile Files::openReadWrite(std::string_view name) const {
  checkName(name);
  const std::filesystem::path& home = writableDir_ ? *writableDir_ : dir_;
  // An existing file in another letter case is reused, so no second spelling is created. With a
  // writable directory set, the game directory is not consulted: a file found only there is not
  // copied, and the new empty one takes precedence in find from then on.
  const std::filesystem::path path = findIn(home, name).value_or(home / std::string(name));
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) raiseErrno(errno, path);
  return RandomAccessFile(fd, path);
}
