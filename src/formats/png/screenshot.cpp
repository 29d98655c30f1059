#include "formats/png/screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>


namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool writePng(const ScreenImage& image, FILE* out) {
  std::vector<png_color> colours;
  for (const auto& c : image.palette) colours.push_back({c[0], c[1], c[2]});
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    rows[y] = const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width);
  }
  // Everything with a destructor exists before the error jump point.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool writeIndexedPng(const ScreenImage& image, const std::filesystem::path& file) {
  std::unique_ptr<FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
  if (!out) return false;
  const bool written = writePng(image, out.get());
  return std::fclose(out.release()) == 0 && written;
}

bool writeScreenshot(const Display& display, const std::filesystem::path& file) {
  return writeIndexedPng(screenImage(display), file);
}
