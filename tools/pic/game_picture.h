#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "formats/palette_file.h"
#include "formats/picture_file.h"

// A failure with a message for the user.
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture file of at most a screen, with nothing after its data (which
// the way back would lose).
PictureFile readGamePicture(const std::filesystem::path& path);

// Read the way the game reads them; every level must be 0..63.
PaletteColours readGamePalette(const std::filesystem::path& path);

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);

// A PNG encoder's bytes; ToolError when the encoder failed (and gave none).
std::vector<uint8_t> encoded(std::vector<uint8_t> png);

// Writes all files or none, each through the atomic write: every one is
// complete on the disk before the first replaces its target.
void writeFilesAtomically(const std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>>& files);
