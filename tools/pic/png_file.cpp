/*
 * Encodes images to PNG bytes and decodes indexed PNG files, using libpng on memory buffers. The
 * three encoders differ only in colour type, bytes a pixel and extras, and share encode. Reading
 * goes over the bytes twice: a short look at the header to refuse images without a palette, then a
 * full decode that keeps the raw indices, palette and notes. libpng reports errors by jumping back
 * to the setjmp point, where its structures are released and a ToolError is thrown.
 */
#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "game_picture.h"

namespace {

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Writes rows of `bytesPerRow` bytes; colourType is PNG_COLOR_TYPE_PALETTE or _RGB.
std::vector<uint8_t> encode(int width, int height, int colourType, const uint8_t* rows, size_t bytesPerRow,
                            const std::vector<png_color>& palette, const std::vector<png_text>& notes) {
  std::vector<uint8_t> out;
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
  // libpng wants non-const row pointers, though writing only reads the rows. The caller's buffer
  // must hold height * bytesPerRow bytes; that is not checked here.
  for (int y = 0; y < height; ++y) rowPointers[y] = const_cast<png_bytep>(rows + y * bytesPerRow);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) throw ToolError("out of memory");
  // An error in a libpng call below comes back here with a non-zero result. The vectors are
  // created before this point so that the jump does not skip their destructors; keep new objects
  // of that kind above it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw ToolError("cannot encode the PNG");
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!notes.empty()) png_set_text(png, info, notes.data(), static_cast<int>(notes.size()));
  png_set_rows(png, info, rowPointers.data());
  // Writes header, palette, notes, rows and end in one go, so everything must have been set on
  // info before.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::vector<uint8_t> encodeIndexedPng(const IndexedImage& image) {
  std::vector<png_color> palette;
  for (const auto& c : image.palette) palette.push_back({c[0], c[1], c[2]});
  std::vector<png_text> notes;
  for (const auto& [key, value] : image.notes) {
    png_text t{};
    t.compression = PNG_TEXT_COMPRESSION_NONE;
    // Key and text point into image.notes, which outlives the encode call; nothing is copied here.
    t.key = const_cast<char*>(key.c_str());
    t.text = const_cast<char*>(value.c_str());
    t.text_length = value.size();
    notes.push_back(t);
  }
  return encode(image.width, image.height, PNG_COLOR_TYPE_PALETTE, image.pixels.data(),
                static_cast<size_t>(image.width), palette, notes);
}

std::vector<uint8_t> encodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb) {
  return encode(width, height, PNG_COLOR_TYPE_RGB, rgb.data(), static_cast<size_t>(width) * 3, {}, {});
}

std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
  return encode(width, height, PNG_COLOR_TYPE_RGBA, rgba.data(), static_cast<size_t>(width) * 4, {}, {});
}

IndexedImage readIndexedPng(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = readFileBytes(path);
  // The size is tested first so that the signature check does not read past a short file.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) throw ToolError(path.string() + ": not a PNG file");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Header only, to learn the colour type before the full read.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw ToolError(path.string() + ": " + image.message);
  const bool indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  // This pass is over; the full read below starts again on the same bytes with its own structures.
  png_image_free(&image);
  if (!indexed) throw ToolError(path.string() + ": not an indexed (palette) PNG; save it with a palette of 256 colours");

  IndexedImage result;
  struct Reader {
    const std::vector<uint8_t>* bytes;
    // Starts behind the 8 signature bytes checked above. It belongs with png_set_sig_bytes(png,
    // 8), which tells libpng not to expect them; change both or neither.
    size_t at = 8;
  } reader{&bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) throw ToolError("out of memory");
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw ToolError(path.string() + ": damaged PNG data");
  }
  png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    // The subtraction cannot wrap: at starts at 8 in a file of at least 8 bytes and grows only by
    // lengths that passed this test. png_error does not return.
    if (r->bytes->size() - r->at < length) png_error(p, "truncated");
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
  });
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Pixels of 1, 2 or 4 bits get a byte each. A 4-bit row 320 wide is 160 bytes in the file but
  // 320 here, which the row pointers below count on; png_read_update_info puts it into effect.
  png_set_packing(png);
  png_read_update_info(png, info);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  // The colours belong to libpng and go away with its structures, so they are copied now.
  for (int i = 0; i < count; ++i) result.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  // Checked before the pixel buffer is allocated, which limits it to 4096 x 4096 bytes.
  if (result.width > 4096 || result.height > 4096) png_error(png, "too large");
  result.pixels.assign(static_cast<size_t>(result.width) * result.height, 0);
  rows.resize(static_cast<size_t>(result.height));
  for (int y = 0; y < result.height; ++y) rows[y] = result.pixels.data() + static_cast<size_t>(y) * result.width;
  png_read_image(png, rows.data());
  // Notes may also stand after the image data, so the file is read to its end before they are
  // collected.
  png_read_end(png, info);
  png_textp text = nullptr;
  int textCount = 0;
  png_get_text(png, info, &text, &textCount);
  for (int i = 0; i < textCount; ++i) result.notes.emplace_back(text[i].key, text[i].text ? text[i].text : "");
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}
