#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An open file (it owns the descriptor), read and written at explicit positions.
class RandomAccessFile {
 public:
  // `path` names the file in the errors it raises.
  RandomAccessFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  RandomAccessFile(RandomAccessFile&& other) noexcept;
  RandomAccessFile& operator=(RandomAccessFile&&) = delete;
  ~RandomAccessFile();

  // Bytes beyond the end of the file read as zero.
  std::vector<uint8_t> readAt(uint64_t offset, size_t size) const;
  void writeAt(uint64_t offset, const std::vector<uint8_t>& bytes);
  uint64_t size() const;
  void sync();  // flush to the disk

 private:
  int fd_;
  std::filesystem::path path_;
};

// The game directory: files found by short name without regard to letter
// case; a name that would leave the directory is error 64.
class Files {
 public:
  explicit Files(std::filesystem::path gameDir) : dir_(std::move(gameDir)) {}

  // Optional second directory for the files the game writes (SOUND.CFG,
  // MIRDU.SAV): looked for there first, created there.
  void setWritableDir(std::filesystem::path dir) { writableDir_ = std::move(dir); }

  const std::filesystem::path& dir() const { return dir_; }

  // Error 64 for a name with a path separator, "..", or an empty name.
  static void checkName(std::string_view name);
  static bool isSafeName(std::string_view name);

  // The existing file for a name (any letter case), if there is one.
  std::optional<std::filesystem::path> find(std::string_view name) const;

  // The whole file; error 53 when missing.
  std::vector<uint8_t> readAll(std::string_view name) const;

  // Opened for reading and writing, created empty when missing.
  RandomAccessFile openReadWrite(std::string_view name) const;

 private:
  std::optional<std::filesystem::path> findIn(const std::filesystem::path& dir,
                                              std::string_view name) const;
  std::filesystem::path dir_;
  std::optional<std::filesystem::path> writableDir_;
};
