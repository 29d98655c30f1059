#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/file_bytes.h"
#include "support/test_host.h"

// A machine in graphics mode on a fresh, empty game directory, whose host
// keeps a copy of the palette each time virtual time moves on: palettes[k] is
// the palette as the k-th wait found it.
class AssetMachine {
 public:
  explicit AssetMachine(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() /
             ("frostopia-assets-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    machine = std::make_unique<Machine>(host_, dir_);
    host_.machine = machine.get();
    machine->display.enterGraphicsMode();
  }
  ~AssetMachine() { std::filesystem::remove_all(dir_); }

  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    writeFileBytes(dir_ / name, bytes);
  }
  void write(const std::string& name, const std::string& text) const {
    write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  const std::vector<std::array<PaletteColour, 256>>& palettes() const { return host_.palettes; }
  std::unique_ptr<Machine> machine;

 private:
  struct WatchingHost : TestHost {
    VirtualTime advance(VirtualTime /*now*/, VirtualTime target) override {
      palettes.push_back(machine->display.palette());
      return target;
    }
    Machine* machine = nullptr;
    std::vector<std::array<PaletteColour, 256>> palettes;
  };
  std::filesystem::path dir_;
  WatchingHost host_;
};

// A picture file: the 7-byte header with `length`, then `data`.
inline std::vector<uint8_t> pictureBytes(uint16_t length, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes{0xFD, 0x00, 0xA0, 0x00, 0x00, static_cast<uint8_t>(length & 0xFF),
                             static_cast<uint8_t>(length >> 8)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// A full screen of pixels from `colourAt(x, y)`.
template <typename F>
std::vector<uint8_t> screenPixels(F colourAt) {
  std::vector<uint8_t> pixels(64000);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = static_cast<uint8_t>(colourAt(x, y));
  return pixels;
}
