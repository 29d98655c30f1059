// frostopia2-pic: the game's pictures as indexed PNGs and back.
//   frostopia2-pic to-png PICTURE PALETTE OUT.png
//   frostopia2-pic from-png IN.png OUT-PICTURE OUT-PALETTE
//   frostopia2-pic contact-sheet GAME_DIR OUT.png
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "contact_sheet.h"
#include "hero_icon.h"
#include "game_picture.h"
#include "formats/png/png_file.h"
#include "platform/vga_palette.h"

namespace {

// toPng stores the header under this key and headerFrom looks it up, so changing it makes PNGs
// written earlier lose their exact header.
constexpr const char* kHeaderNote = "frostopia2-header";

// Two lower-case digits a byte make 14 characters for the 7-byte header, the length headerFrom
// insists on.
std::string hex(const PictureHeader& bytes) {
  std::string text;
  char digits[3];
  for (uint8_t b : bytes) std::snprintf(digits, sizeof digits, "%02x", b), text += digits;
  return text;
}

void toPng(const std::filesystem::path& picturePath, const std::filesystem::path& palettePath,
           const std::filesystem::path& out) {
  const PictureFile picture = readGamePicture(picturePath);
  const PaletteColours palette = readGamePalette(palettePath);
  ScreenImage image;
  image.width = 320;
  image.height = 200;
  // Rows beyond the picture's data stay at index 0. readGamePicture has limited the data to a
  // screen, so the copy below cannot run past this buffer.
  image.pixels.assign(kScreenBytes, 0);
  std::copy(picture.data.begin(), picture.data.end(), image.pixels.begin());
  for (const auto& c : palette) image.palette.push_back({eightBitLevel(c[0]), eightBitLevel(c[1]), eightBitLevel(c[2])});
  // The header (and with it the length) travels in a note, so the way back is exact.
  writeFilesAtomically({{out, encoded(encodeIndexedPng(image, {{kHeaderNote, hex(picture.header)}}))}});
}

// The decoder reports its reason through `problem`; here it is joined to the path, as the decoder
// sees just the bytes.
DecodedPng readPng(const std::filesystem::path& path) {
  std::string problem;
  std::optional<DecodedPng> png = decodeIndexedPng(readFileBytes(path), problem);
  if (!png) throw ToolError(path.string() + ": " + problem);
  return std::move(*png);
}

// The first note with the right key decides. A damaged one is an error rather than a reason to
// fall back on a made-up header, which could silently change the picture's length.
PictureHeader headerFrom(const DecodedPng& png, const std::filesystem::path& path) {
  const ScreenImage& image = png.image;
  for (const auto& [key, value] : png.notes) {
    if (key != kHeaderNote) continue;
    PictureHeader header{};
    const bool hexDigits = value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    // Length and digits are checked first, so that the conversion below finds two hex digits for
    // each of the 7 bytes and does not throw.
    if (value.size() != 14 || !hexDigits) throw ToolError(path.string() + ": damaged " + kHeaderNote + " note");
    for (size_t i = 0; i < header.size(); ++i) header[i] = static_cast<uint8_t>(std::stoi(value.substr(2 * i, 2), nullptr, 16));
    return header;
  }
  // A picture made elsewhere: the usual header for as many rows as it has.
  return pictureHeader(static_cast<size_t>(image.width) * image.height);
}

void fromPng(const std::filesystem::path& in, const std::filesystem::path& pictureOut,
             const std::filesystem::path& paletteOut) {
  const DecodedPng png = readPng(in);
  const ScreenImage& image = png.image;
  // The width must match because picture data carries on from row to row at 320 bytes, with no
  // padding to absorb another width.
  if (image.width != 320 || image.height < 1 || image.height > 200)
    throw ToolError(in.string() + ": is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    "; a picture is 320 pixels wide and at most 200 high");
  // This also keeps the index into the 256-colour palette below in range.
  if (image.palette.size() > 256) throw ToolError(in.string() + ": more than 256 colours");
  PictureFile picture;
  picture.header = headerFrom(png, in);
  const size_t length = pictureDataLength(picture.header);
  // The header's length decides how much is kept. A note asking for 64000 bytes is refused on a
  // 320 x 100 image with its 32000 pixels, while a shorter length drops the pixels after it.
  if (length > image.pixels.size())
    throw ToolError(in.string() + ": its picture needs " + std::to_string(length) + " pixels but the image has " +
                    std::to_string(image.pixels.size()));
  picture.data.assign(image.pixels.begin(), image.pixels.begin() + static_cast<long>(length));
  // Colours the PNG does not list stay black, so the palette file is complete even for a PNG with
  // few colours.
  PaletteColours palette{};
  // Rounds 8-bit levels to the nearest of 0..63: 255 becomes 63 and 130 becomes 32.
  for (size_t i = 0; i < image.palette.size(); ++i)
    for (int k = 0; k < 3; ++k) palette[i][k] = static_cast<uint8_t>(std::lround(image.palette[i][k] * 63.0 / 255.0));
  // Picture and palette go out in one call, so that a failure to write either is found before the
  // other replaces its target.
  writeFilesAtomically({{pictureOut, pictureFileBytes(picture)}, {paletteOut, paletteFileBytes(palette)}});
}

int usage() {
  std::fprintf(stderr,
               "usage: frostopia2-pic to-png PICTURE PALETTE OUT.png\n"
               "       frostopia2-pic from-png IN.png OUT-PICTURE OUT-PALETTE\n"
               "       frostopia2-pic contact-sheet GAME_DIR OUT.png\n"
               "       frostopia2-pic icon GAME_DIR SIZE OUT.png\n");
  return 64;
}

}  // namespace

// A known command with the wrong number of arguments gets the usage text, like an unknown one.
// Commands that do get work have at least two arguments, which is why the last handler can print
// argv[2].
int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "to-png" && argc == 5) {
      toPng(argv[2], argv[3], argv[4]);
    } else if (command == "from-png" && argc == 5) {
      fromPng(argv[2], argv[3], argv[4]);
    } else if (command == "contact-sheet" && argc == 4) {
      writeFilesAtomically({{argv[3], contactSheetPng(argv[2])}});
    } else if (command == "icon" && argc == 5) {
      // Anything but a whole number is no size, which the icon refuses.
      const std::string_view text = argv[3];
      int size = 0;
      // "48x" stops at the x and is set to 0. An empty text or a number too large for an int
      // reaches the end but leaves the initial 0, so these too fail the size check in heroIconPng.
      if (std::from_chars(text.data(), text.data() + text.size(), size).ptr != text.data() + text.size()) size = 0;
      writeFilesAtomically({{argv[4], heroIconPng(argv[2], size)}});
    } else {
      return usage();
    }
  } catch (const ToolError& e) {
    std::fprintf(stderr, "frostopia2-pic: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // No input may end the tool without a word: whatever else went wrong is said too.
    std::fprintf(stderr, "frostopia2-pic: %s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}
