#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen_image.h"

// PNG files, the only place that knows libpng.

// Text notes (tEXt chunks): key and text.
using PngNotes = std::vector<std::pair<std::string, std::string>>;

// An 8-bit indexed PNG of the image, its palette as long as the image's, with
// the notes. Empty when libpng refuses the image (no pixels, or no memory).
std::vector<uint8_t> encodeIndexedPng(const ScreenImage& image, const PngNotes& notes = {});
// Rows of red, green, blue (and alpha) bytes, top to bottom.
std::vector<uint8_t> encodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb);
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);

struct DecodedPng {
  ScreenImage image;
  PngNotes notes;
};

// Any indexed PNG up to 4096 x 4096 (bit depths 1 to 8, expanded to one
// byte a pixel); nothing for anything else, with the reason in `problem`.
std::optional<DecodedPng> decodeIndexedPng(std::span<const uint8_t> bytes, std::string& problem);

// The image as an 8-bit indexed PNG file, written whole (see AtomicFile): an
// empty string, or what went wrong.
std::string writeIndexedPng(const ScreenImage& image, const std::filesystem::path& file);
