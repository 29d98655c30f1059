#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

// A rectangle of output pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of w x h pixels.
PixelRect letterbox(int w, int h);

// The whole multiple a picture axis is enlarged to, sharp, before it is
// smoothed to the box's size: the smallest that reaches the box.
int sharpMultiple(int pictureSize, int boxSize);

// One axis of the scaling into the box, as a sharp enlargement to a whole
// multiple smoothed to the box's size: output pixel i (counted from the box's
// edge) shows picture pixel source[i], mixed with the next one by
// weight[i] / 256 where that pixel's edge falls inside it. So every picture
// pixel gets as many output pixels as any other, give or take a mixed one.
// first[s] to end[s] are the output pixels that show picture pixel s;
// `mixed` lists the mixed output pixels in order.
struct ScaleAxis {
  std::vector<int> source, weight, first, end, mixed;
  void map(int pictureSize, int boxSize);
};

// Draws an indexed picture into 32-bit output pixels in one pass: each
// picture pixel through its colour, scaled to fill the output's 4:3 box,
// black around the box. It keeps the picture and colours it drew last, so a
// draw writes only the parts that changed and names the output rectangles it
// wrote.
class FrameScaler {
 public:
  // Where to draw: `pitch` pixels from one row to the next. The next draw
  // writes the whole output.
  void setOutput(uint32_t* pixels, int pitch, int width, int height);
  // Draws `picture` (width x height colour indexes) and returns the output
  // rectangles written, none when nothing changed.
  const std::vector<PixelRect>& draw(const uint8_t* picture, int width, int height,
                                     const std::array<uint32_t, 256>& colours);

  static constexpr int kTileWidth = 16, kTileHeight = 8;  // picture pixels compared as one

 private:
  void mapPicture(int width, int height);
  using ColourSet = std::bitset<256>;
  bool findChangedTiles(const uint8_t* picture, int band, const ColourSet& recoloured);
  void takeTileColours(int tile, int band);
  static bool samePixels(const uint8_t* a, const uint8_t* b, int n);
  PixelRect outputOf(int x0, int y0, int x1, int y1) const;
  void drawPart(const uint8_t* picture, int x0, int y0, int x1, int y1);
  const uint32_t* scaledRow(const uint8_t* picture, int y, int left, int right);
  void addRect(const PixelRect& r);

  uint32_t* out_ = nullptr;
  int pitch_ = 0, outW_ = 0, outH_ = 0;
  bool whole_ = true;
  int picW_ = 0, picH_ = 0;
  PixelRect box_;
  ScaleAxis columns_, rows_;
  std::array<std::vector<uint32_t>, 2> scaled_;  // picture rows scaled across, by row parity
  std::array<int, 2> scaledRow_{-1, -1};          // which row each holds
  std::vector<uint8_t> drawn_;               // the picture as last drawn
  std::array<uint32_t, 256> colours_{};      // its colours
  int tilesAcross_ = 0;
  std::vector<ColourSet> tileColours_;       // the colours each tile of drawn_ uses, band by band
  std::vector<uint8_t> changedTiles_;        // in the band of tiles being drawn
  std::vector<PixelRect> written_;
};
