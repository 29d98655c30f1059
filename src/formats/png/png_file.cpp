/*
 * Encodes palette, RGB and RGBA pictures as PNG bytes in memory through libpng, and decodes
 * palette PNGs together with their text notes. The three encoders share encode(), whose empty
 * result means failure; writeIndexedPng turns that into a message and otherwise passes the bytes
 * to the atomic write. Decoding checks the signature and the chunk lengths before libpng sees the
 * data. libpng reports errors by jumping back to a setjmp point, so each direction sets one before
 * its real work.
 */
#include "formats/png/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "formats/atomic_file.h"

namespace {

constexpr int kMostSide = 4096;
constexpr png_alloc_size_t kMostChunkBytes = 4 << 20;  // a 4096-pixel row, a text note, a palette
constexpr png_uint_32 kMostChunks = 1000;               // text and unknown chunks kept

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the `out` vector that encode() gave to png_set_write_fn.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Rows of `bytesPerRow` bytes; colourType is PNG_COLOR_TYPE_PALETTE, _RGB or _RGBA.
std::vector<uint8_t> encode(int width, int height, int colourType, const uint8_t* rows, size_t bytesPerRow,
                            const std::vector<png_color>& palette, const std::vector<png_text>& notes) {
  std::vector<uint8_t> out;
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
  // libpng wants non-const rows, but writing without transforms only reads them.
  for (int y = 0; y < height; ++y) rowPointers[y] = const_cast<png_bytep>(rows + y * bytesPerRow);
  // Everything with a destructor exists before the error jump point.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp gives 0 at first; an error in a later libpng call returns here with another value, and
  // the bytes written so far are dropped. A null `png` leaves `info` null, so the jump buffer is
  // not touched then.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!notes.empty()) png_set_text(png, info, notes.data(), static_cast<int>(notes.size()));
  png_set_rows(png, info, rowPointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Whether every chunk up to IEND lies within the file. libpng allocates what
// a chunk claims before it reads the chunk (a text chunk that claims 600 MB
// takes 600 MB, whatever its limits say), so a claim past the end is refused
// here, before libpng sees it.
bool chunksFit(std::span<const uint8_t> bytes) {
  // Chunks start behind the 8-byte signature. The caller must have made sure of those 8 bytes, or
  // the subtraction below would wrap.
  size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
  while (bytes.size() - at >= 12) {
    const size_t length = size_t{bytes[at]} << 24 | size_t{bytes[at + 1]} << 16 | size_t{bytes[at + 2]} << 8 |
                          bytes[at + 3];
    // In a file of 100 bytes the first chunk may claim at most 100 - 8 - 12 = 80. Subtracting on
    // this side avoids a sum that could overflow, and keeps `at` within the file.
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

std::vector<uint8_t> encodeIndexedPng(const ScreenImage& image, const PngNotes& notes) {
  std::vector<png_color> palette;
  for (const auto& c : image.palette) palette.push_back({c[0], c[1], c[2]});
  std::vector<png_text> texts;
  // By reference, because the texts point into the strings of `notes`; copies would be gone before
  // encode() reads them.
  for (const auto& [key, value] : notes) {
    png_text t{};
    t.compression = PNG_TEXT_COMPRESSION_NONE;
    t.key = const_cast<char*>(key.c_str());
    t.text = const_cast<char*>(value.c_str());
    t.text_length = value.size();
    texts.push_back(t);
  }
  return encode(image.width, image.height, PNG_COLOR_TYPE_PALETTE, image.pixels.data(),
                static_cast<size_t>(image.width), palette, texts);
}

std::vector<uint8_t> encodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb) {
  // `rgb` must hold width x height x 3 bytes with no padding between rows, since encode() does not
  // know its size.
  return encode(width, height, PNG_COLOR_TYPE_RGB, rgb.data(), static_cast<size_t>(width) * 3, {}, {});
}

std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
  return encode(width, height, PNG_COLOR_TYPE_RGBA, rgba.data(), static_cast<size_t>(width) * 4, {}, {});
}

std::optional<DecodedPng> decodeIndexedPng(std::span<const uint8_t> bytes, std::string& problem) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    problem = "not a PNG file";
    return std::nullopt;
  }
  if (!chunksFit(bytes)) {
    problem = "damaged PNG data (a chunk runs past the end)";
    return std::nullopt;
  }

  DecodedPng result;
  ScreenImage& image = result.image;
  struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 8;
  } reader{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Declared before the jump point although filled after it, so that an error does not jump over
  // its destructor.
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    problem = info ? "damaged PNG data" : "out of memory";
    return std::nullopt;
  }
  png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    // `at` never passes the end, so the subtraction cannot wrap. png_error does not return, so the
    // copy runs only when enough bytes are left.
    if (r->bytes.size() - r->at < length) png_error(p, "truncated");
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
  });
  // The reader starts at byte 8, so libpng must be told that the signature is already gone.
  png_set_sig_bytes(png, 8);
  // Whatever a chunk claims, libpng allocates no more than a picture needs.
  png_set_user_limits(png, kMostSide, kMostSide);
  png_set_chunk_malloc_max(png, kMostChunkBytes);
  png_set_chunk_cache_max(png, kMostChunks);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    problem = "not an indexed (palette) PNG; save it with a palette of 256 colours";
    return std::nullopt;
  }
  // Pixels of 1, 2 or 4 bits are spread to one byte each, which the rows of `width` bytes below
  // rely on. It must be asked for before png_read_update_info.
  png_set_packing(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i) image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  if (image.width > kMostSide || image.height > kMostSide) png_error(png, "too large");
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  rows.resize(static_cast<size_t>(image.height));
  // These point into `pixels`, which must not be resized until the image is read.
  for (int y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + static_cast<size_t>(y) * image.width;
  png_read_image(png, rows.data());
  // Reads the chunks behind the pixels too, so notes stored there are found by png_get_text.
  png_read_end(png, info);
  png_textp text = nullptr;
  int textCount = 0;
  png_get_text(png, info, &text, &textCount);
  // Copied into strings now, as the texts belong to `info` and go with it.
  for (int i = 0; i < textCount; ++i) result.notes.emplace_back(text[i].key, text[i].text ? text[i].text : "");
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

std::string writeIndexedPng(const ScreenImage& image, const std::filesystem::path& file) {
  const std::vector<uint8_t> png = encodeIndexedPng(image);
  if (png.empty()) return "cannot write " + file.string() + ": the picture cannot be made into a PNG";
  return writeFileAtomically(file, png);
}
