/*
 * Decodes an indexed PNG file into the plain IndexedPng that tests compare.
 */
#include "support/png_reading.h"

#include <string>

#include "formats/png/png_file.h"
#include "support/file_bytes.h"

std::optional<IndexedPng> readIndexedPng(const std::filesystem::path& file) {
  std::string problem;
  // A missing file arrives here as no bytes, so it fails in the decoder like a damaged one.
  std::optional<DecodedPng> png = decodeIndexedPng(fileBytes(file), problem);
  if (!png) return std::nullopt;
  IndexedPng image;
  image.width = png->image.width;
  image.height = png->image.height;
  image.pixels = std::move(png->image.pixels);
  image.palette = std::move(png->image.palette);
  return image;
}
