#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A failure with a message for the user.
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture file as the game stores it: the 7-byte header and the data.
struct GamePicture {
  std::array<uint8_t, 7> header{0xFD, 0x00, 0xA0, 0x00, 0x00, 0x00, 0xFA};
  std::vector<uint8_t> data;  // exactly the length the header gives
  static constexpr size_t kScreenBytes = 64000;
};

// 256 colours of 6-bit levels.
using GamePalette = std::array<std::array<uint8_t, 3>, 256>;

GamePicture readGamePicture(const std::filesystem::path& path);
std::vector<uint8_t> pictureFileBytes(const GamePicture& picture);

// Read the way the game reads them; every level must be 0..63.
GamePalette readGamePalette(const std::filesystem::path& path);
// One number a line, CR LF line ends.
std::vector<uint8_t> paletteFileBytes(const GamePalette& palette);

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);

// A PNG encoder's bytes; ToolError when the encoder failed (and gave none).
std::vector<uint8_t> encoded(std::vector<uint8_t> png);

// Writes all files or none: each goes to a temporary file beside it first,
// and the temporaries are renamed only once every one is complete.
void writeFilesAtomically(const std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>>& files);
