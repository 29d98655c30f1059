#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

// Sets or clears a file's immutable flag, which stops writes even by root
// (permission bits do not). False where the file system or our rights do
// not allow it.
inline bool setImmutable(const std::filesystem::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

// Makes a file write-protected for whoever runs the tests; false when that
// cannot be done here.
inline bool writeProtect(const std::filesystem::path& path) {
  if (::geteuid() == 0) return setImmutable(path, true);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  return true;
}

// Undoes writeProtect, so that the file can be removed.
inline void unprotect(const std::filesystem::path& path) {
  if (::geteuid() == 0) setImmutable(path, false);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}
