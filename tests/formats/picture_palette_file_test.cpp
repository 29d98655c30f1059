/*
 * Checks the picture and palette file formats by writing values, comparing some bytes and reading
 * them back. Input cut short must be refused: a picture then gives no result, a palette raises an
 * error. Placing a picture on the screen is tested with offsets that hang over either end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "formats/palette_file.h"
#include "formats/picture_file.h"
#include "platform/game_error.h"
#include "support/error_of.h"

namespace {

TEST(PictureFile, ReadsBackWhatItWritesAndNothingOfAShortFile) {
  PictureFile picture;
  picture.header = pictureHeader(3);
  picture.data = {7, 8, 9};
  std::vector<uint8_t> bytes = pictureFileBytes(picture);
  // A 7-byte header, its length in the last two bytes with the low one first, then the data.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFD, 0x00, 0xA0, 0x00, 0x00, 3, 0, 7, 8, 9}));
  bytes.push_back(42);  // after the data: not read
  const auto back = parsePictureFile(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->header, picture.header);
  EXPECT_EQ(back->data, picture.data);
  EXPECT_EQ(pictureDataLength(pictureHeader(kScreenBytes)), kScreenBytes);
  EXPECT_FALSE(parsePictureFile(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6)));  // in the header
  // Nine bytes are the header and two of the three data bytes.
  EXPECT_FALSE(parsePictureFile(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9)));  // in the data
}

TEST(PictureFile, BytesPlacedOutsideTheScreenAreDropped) {
  const std::vector<uint8_t> data = {1, 2, 3, 4};
  std::vector<uint8_t> screen(6, 0);
  placePicture(data, -2, screen);
  EXPECT_EQ(screen, (std::vector<uint8_t>{3, 4, 0, 0, 0, 0}));
  // Only 1 and 2 fit at places 4 and 5; the 3 and 4 at the front remain from the first call.
  placePicture(data, 4, screen);
  EXPECT_EQ(screen, (std::vector<uint8_t>{3, 4, 0, 0, 1, 2}));
}

TEST(PaletteFile, NumbersComeInTheirOrderAndTheWrittenTextReadsBack) {
  PaletteColours colours{};
  colours[0] = {63, 1, 2};
  colours[255] = {10, 20, 30};
  const std::vector<uint8_t> text = paletteFileBytes(colours);
  EXPECT_EQ(std::string(text.begin(), text.begin() + 10), "63\r\n1\r\n2\r\n");
  PaletteColours back{};
  int count = 0;
  readPaletteNumbers(text, [&](int place, double value) {
    EXPECT_EQ(place, count++);
    // Three numbers make a colour: place 765 is part 0 of colour 255.
    back[static_cast<size_t>(place / 3)][static_cast<size_t>(place % 3)] = static_cast<uint8_t>(value);
  });
  EXPECT_EQ(count, kPaletteNumbers);
  EXPECT_EQ(back, colours);
  // 100 bytes cannot hold all the numbers, so reading must run out.
  const std::vector<uint8_t> cut(text.begin(), text.begin() + 100);
  EXPECT_EQ(errorOf([&] { readPaletteNumbers(cut, [](int, double) {}); }), error::kInputPastEnd);
}

}  // namespace
