#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The files the game writes whole (SOUND.CFG), kept in the browser's storage
// so that they outlive the page: put into the game directory before the game
// starts, and kept again whenever they change. (The save file is read and
// written in the storage itself: page::mountSaveFile.)
class BrowserStorage {
 public:
  BrowserStorage(std::filesystem::path dir, const std::vector<std::string>& names);

  // Writes every kept file into the directory.
  void restore();
  // Keeps every file that changed since it was last kept; a file whose stamp
  // is as it was when last read is not read again.
  void keep();

 private:
  // What the file system says of a file: its node, size and time of change
  // (whole seconds on the page).
  struct Stamp {
    uint64_t node = 0;
    int64_t size = 0;
    int64_t changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct KeptFile {
    std::string name;
    std::optional<std::vector<uint8_t>> bytes;  // as last kept
    // The stamp of the bytes last read, once a later change must change it.
    std::optional<Stamp> settled;
  };
  std::filesystem::path dir_;
  std::vector<KeptFile> files_;
};
