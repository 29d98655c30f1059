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
  // Keeps every file that changed since it was last kept.
  void keep();

 private:
  struct KeptFile {
    std::string name;
    std::optional<std::vector<uint8_t>> bytes;  // as last kept
  };
  std::filesystem::path dir_;
  std::vector<KeptFile> files_;
};
