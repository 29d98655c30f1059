/*
 * Checks how a 320 x 200 indexed picture is scaled into a 32-bit output buffer: where the box
 * goes, how one axis maps, and what drawing writes. The drawing tests mostly share one method:
 * setOutput hands a scaler the buffer, a first draw fills it, something changes, and a further
 * draw by the same scaler must leave the buffer equal to what freshDraw makes with a new one. The
 * rectangles that draw returns are held against the pixels that really changed.
 */
#include "host/common/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {
constexpr int kW = 320, kH = 200;

struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kW * kH);
  std::array<uint32_t, 256> colours{};
  Picture() {
    // The top byte is 0xFF in every entry, so no picture colour can be mistaken for the 0 of a
    // border or for kUnwritten.
    for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
    for (int y = 0; y < kH; ++y) {
      // The largest index is 319 / 7 + 199 / 5 = 45 + 39 = 84, which leaves 250 to 254 free for
      // tests that need a value the picture does not hold yet.
      for (int x = 0; x < kW; ++x) pixels[y * kW + x] = static_cast<uint8_t>((x / 7 + y / 5) % 200);
    }
  }
};

// An output with a pitch wider than its rows, to catch writes past a row.
struct Output {
  static constexpr uint32_t kUnwritten = 0x12345678u;
  // pitch has to be declared before pixels, whose initializer multiplies by it. A 960 wide output
  // gets rows of 963.
  int width, height, pitch;
  std::vector<uint32_t> pixels;
  Output(int w, int h) : width(w), height(h), pitch(w + 3), pixels(static_cast<size_t>(pitch) * h, kUnwritten) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * pitch + x]; }
};

// The reference result: the scaler is new on every call, so it has no earlier picture to compare
// with and must draw everything.
Output freshDraw(const Picture& picture, int w, int h) {
  Output out(w, h);
  FrameScaler scaler;
  scaler.setOutput(out.pixels.data(), out.pitch, w, h);
  scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
  return out;
}

bool inside(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects) {
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  }
  return false;
}

TEST(HostFrameScaler, LetterboxIsTheLargestCentred4To3Box) {
  struct Case {
    int w, h;
    PixelRect box;
  };
  for (const Case& c : {Case{960, 720, {0, 0, 960, 720}}, Case{1280, 1024, {0, 32, 1280, 960}},
                        Case{1920, 1080, {240, 0, 1440, 1080}}, Case{321, 240, {0, 0, 320, 240}},
                        Case{700, 500, {17, 0, 666, 500}}}) {
    // Sizes round down: 700 x 500 gives a width of 500 * 4 / 3 = 666 and a left border of (700 -
    // 666) / 2 = 17. At 321 x 240 the one spare column ends up on the right.
    EXPECT_EQ(letterbox(c.w, c.h), c.box) << c.w << " x " << c.h;
  }
}

// Sharp at any size: every picture pixel gets the same number of whole output
// pixels, give or take one, and only the pixels on its edges are mixed.
TEST(HostFrameScaler, EveryPicturePixelGetsAsManyOutputPixels) {
  struct Case {
    int picture, box;
    bool mixes;
  };
  for (const Case& c : {Case{320, 960, false}, Case{200, 720, true}, Case{320, 1440, true},
                        Case{200, 1080, true}, Case{640, 960, true}, Case{400, 400, false},
                        Case{200, 240, true}}) {
    ScaleAxis axis;
    axis.map(c.picture, c.box);
    std::vector<int> whole(c.picture, 0);
    int mixed = 0, previous = 0;
    for (int i = 0; i < c.box; ++i) {
      // The source index may never step back, or the picture would be folded over itself.
      EXPECT_GE(axis.source[i], previous) << c.picture << " to " << c.box;
      previous = axis.source[i];
      // Weight 0 marks an output pixel that shows source[i] alone; any other weight blends it with
      // a neighbour.
      if (axis.weight[i] == 0) {
        ++whole[axis.source[i]];
      } else {
        ++mixed;
      }
    }
    const auto [fewest, most] = std::minmax_element(whole.begin(), whole.end());
    EXPECT_LE(*most - *fewest, 1) << c.picture << " to " << c.box;
    EXPECT_EQ(mixed > 0, c.mixes) << c.picture << " to " << c.box;
    // One mixed output pixel for each edge between neighbours is the most allowed: 200 picture
    // pixels have 199 such edges.
    EXPECT_LT(mixed, c.picture) << c.picture << " to " << c.box;
  }
}

TEST(HostFrameScaler, FirstDrawFillsTheBoxAndBlacksTheBorders) {
  Picture picture;
  const Output out = freshDraw(picture, 1280, 1024);  // box 1280 x 960 from row 32
  EXPECT_EQ(out.at(0, 0), 0u);
  EXPECT_EQ(out.at(1279, 1023), 0u);
  EXPECT_EQ(out.at(0, 32), picture.colours[picture.pixels[0]]);
  EXPECT_EQ(out.at(1279, 32 + 959), picture.colours[picture.pixels[kW * kH - 1]]);
  // The first padding column of each row must still hold its filler.
  for (int y = 0; y < out.height; ++y) EXPECT_EQ(out.pixels[y * out.pitch + out.width], Output::kUnwritten);
}

// After any change, drawing again gives what a fresh draw of the new picture
// gives, and writes nothing outside the rectangles it reports.
TEST(HostFrameScaler, RedrawsExactlyWhatChanged) {
  struct Change {
    const char* what;
    std::function<void(Picture&)> apply;
    bool writes;
  };
  const std::vector<Change> changes = {
      {"nothing", [](Picture&) {}, false},
      {"one pixel", [](Picture& p) { p.pixels[57 * kW + 123] ^= 1; }, true},
      {"the last pixel", [](Picture& p) { p.pixels[kW * kH - 1] ^= 1; }, true},
      {"a sprite across tiles",
       [](Picture& p) {
         // 250 is not in the picture, so all 25 x 17 pixels really change.
         for (int y = 95; y < 120; ++y)
           for (int x = 30; x < 47; ++x) p.pixels[y * kW + x] = 250;
       },
       true},
      {"two sprites apart",
       [](Picture& p) {
         p.pixels[10 * kW + 5] = 251;
         p.pixels[190 * kW + 300] = 252;
       },
       true},
      {"a colour some pixels use", [](Picture& p) { p.colours[p.pixels[50 * kW + 50]] ^= 0xFF; }, true},
      {"a colour no pixel uses", [](Picture& p) { p.colours[254] ^= 0xFF; }, false},
      {"every pixel", [](Picture& p) { for (uint8_t& v : p.pixels) v ^= 1; }, true},
  };
  // 960 x 720 has no borders, 1280 x 1024 has them above and below, and 700 x 500 at the sides.
  for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 1024}, std::pair{700, 500}}) {
    for (const Change& change : changes) {
      Picture picture;
      Output out(w, h);
      FrameScaler scaler;
      scaler.setOutput(out.pixels.data(), out.pitch, w, h);
      scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
      // A copy, since the scaler still holds the pointer to out's own buffer and goes on drawing
      // there.
      const Output before = out;
      change.apply(picture);
      const std::vector<PixelRect> rects = scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
      EXPECT_EQ(!rects.empty(), change.writes) << change.what << " at " << w << " x " << h;
      // Compares the whole buffer, padding included.
      EXPECT_TRUE(out.pixels == freshDraw(picture, w, h).pixels) << change.what << " at " << w << " x " << h;
      int outside = 0;
      for (int y = 0; y < h; ++y) {
        // Counts pixels that changed although no reported rectangle covers them.
        for (int x = 0; x < w; ++x) outside += !inside(rects, x, y) && out.at(x, y) != before.at(x, y);
      }
      EXPECT_EQ(outside, 0) << change.what << " at " << w << " x " << h;
    }
  }
}

TEST(HostFrameScaler, AColourChangeReachesPixelsPutInThatColourSince) {
  Picture picture;
  Output out(960, 720);
  FrameScaler scaler;
  scaler.setOutput(out.pixels.data(), out.pitch, out.width, out.height);
  scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
  picture.pixels[123 * kW + 45] = 254;  // the beam's colour, used nowhere before
  scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
  // Only the pixel set by the second draw uses this colour, so a record of used colours kept from
  // the first draw alone would miss it.
  picture.colours[254] ^= 0xFFFFFF;
  EXPECT_FALSE(scaler.draw(picture.pixels.data(), kW, kH, picture.colours).empty());
  EXPECT_TRUE(out.pixels == freshDraw(picture, 960, 720).pixels);
}

TEST(HostFrameScaler, ANewOutputOrPictureSizeIsDrawnWhole) {
  Picture picture;
  Output first(960, 720), second(640, 480);
  FrameScaler scaler;
  scaler.setOutput(first.pixels.data(), first.pitch, first.width, first.height);
  scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
  // The picture stays the same here, so only the new buffer can make the next draw cover
  // everything.
  scaler.setOutput(second.pixels.data(), second.pitch, second.width, second.height);
  std::vector<PixelRect> rects = scaler.draw(picture.pixels.data(), kW, kH, picture.colours);
  EXPECT_EQ(rects, (std::vector<PixelRect>{{0, 0, 640, 480}}));
  EXPECT_TRUE(second.pixels == freshDraw(picture, 640, 480).pixels);

  // The text screen's 640 x 400 after the graphics mode's 320 x 200.
  const std::vector<uint8_t> text(640 * 400, 7);
  rects = scaler.draw(text.data(), 640, 400, picture.colours);
  EXPECT_EQ(rects, (std::vector<PixelRect>{{0, 0, 640, 480}}));
  EXPECT_EQ(second.at(639, 479), picture.colours[7]);
}
}  // namespace
