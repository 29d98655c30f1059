/*
 * Loads a PNG through libpng and keeps its palette indexes as stored, with no conversion to
 * colours. Other colour types and depths give no image, and once the file is open, success and
 * failure leave through the same clean-up.
 */
#include "support/png_reading.h"

#include <png.h>

#include <cstdio>

std::optional<IndexedPng> readIndexedPng(const std::filesystem::path& file) {
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  IndexedPng image;
  bool ok = false;
  // libpng reports an error by jumping back here, which skips the block. ok is set only after the
  // last read, so it is still false then.
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, in);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_bit_depth(png, info) == 8) {
      image.width = static_cast<int>(png_get_image_width(png, info));
      image.height = static_cast<int>(png_get_image_height(png, info));
      png_colorp colours = nullptr;
      int count = 0;
      png_get_PLTE(png, info, &colours, &count);
      for (int i = 0; i < count; ++i)
        image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
      image.pixels.resize(static_cast<size_t>(image.width) * image.height);
      // libpng wants one pointer per row; these point into image.pixels, which must not be resized
      // before the read.
      std::vector<png_bytep> rows(image.height);
      for (int y = 0; y < image.height; ++y)
        rows[y] = image.pixels.data() + static_cast<size_t>(y) * image.width;
      png_read_image(png, rows.data());
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  if (!ok) return std::nullopt;
  return image;
}
