#include "shell/shot_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

bool Shot::allOneColour(uint8_t level) const { return paletteWithin(level, level); }

bool Shot::paletteWithin(uint8_t low, uint8_t high) const {
  for (const auto& entry : palette)
    for (const uint8_t component : entry)
      if (component < low || component > high) return false;
  return true;
}

Shot readShot(const std::filesystem::path& file) {
  Shot shot;
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return shot;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Shot{};
  }
  png_init_io(png, in.get());
  png_read_info(png, info);
  shot.width = static_cast<int>(png_get_image_width(png, info));
  shot.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count && i < 256; ++i) shot.palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
  shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
  std::vector<png_bytep> rows(shot.height);
  for (int y = 0; y < shot.height; ++y) rows[y] = shot.pixels.data() + static_cast<size_t>(y) * shot.width;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return shot;
}

std::array<std::array<uint8_t, 3>, 256> shownPalette(const std::vector<int>& levels) {
  std::array<std::array<uint8_t, 3>, 256> palette{};
  for (size_t i = 0; i < 768 && i < levels.size(); ++i)
    palette[i / 3][i % 3] = static_cast<uint8_t>((levels[i] * 255 + 31) / 63);
  return palette;
}
