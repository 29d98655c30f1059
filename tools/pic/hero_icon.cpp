/*
 * Draws the hero from the top left corner of its picture into a square RGBA image and encodes that
 * as a PNG. The image starts fully transparent and only the hero's own pixels are written, so the
 * skipped ones keep alpha 0.
 */
#include "hero_icon.h"

#include <algorithm>

#include "formats/png/png_file.h"
#include "game_picture.h"

namespace {
constexpr int kHeroWidth = 36, kHeroHeight = 57;
constexpr uint8_t kSeeThrough = 7, kSheetBlack = 0, kGameBlack = 253;
}  // namespace

std::vector<uint8_t> heroIconPng(const std::filesystem::path& gameDir, int size) {
  if (size < kHeroHeight || size > 1024) throw ToolError("icon size must be 57 to 1024");
  const PictureFile sheet = readGamePicture(gameDir / "MIRDU.PIC");
  const PaletteColours palette = readGamePalette(gameDir / "blocks.pal");
  if (sheet.data.size() < 320 * kHeroHeight) throw ToolError("MIRDU.PIC is too short for the hero");
  // Whole-number division keeps the pixels square and sharp. Size 256 gives scale 4, a hero of 144
  // x 228, and margins of 56 at the left and 14 at the top.
  const int scale = size / kHeroHeight;
  const int left = (size - kHeroWidth * scale) / 2, top = (size - kHeroHeight * scale) / 2;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < kHeroHeight * scale; ++y) {
    for (int x = 0; x < kHeroWidth * scale; ++x) {
      uint8_t index = sheet.data[static_cast<size_t>(y / scale) * 320 + x / scale];
      if (index == kSeeThrough) continue;
      if (index == kSheetBlack) index = kGameBlack;  // as the game shows the hero
      uint8_t* px = &rgba[(static_cast<size_t>(top + y) * size + left + x) * 4];
      // Adding 31, about half of 63, rounds to the nearest level: 63 becomes 255 and 32 becomes
      // 130.
      for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>((palette[index][k] * 255 + 31) / 63);
      px[3] = 255;
    }
  }
  return encoded(encodeRgbaPng(size, size, rgba));
}
