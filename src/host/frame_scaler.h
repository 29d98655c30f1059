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

// Draws an indexed picture into 32-bit output pixels in one pass: each
// picture pixel through its colour, scaled to a block of whole output pixels
// that fill the output's 4:3 box, black around the box. It keeps the picture
// and colours it drew last, so a draw writes only the parts that changed and
// names the output rectangles it wrote.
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
  void drawPart(const uint8_t* picture, int x0, int y0, int x1, int y1);
  void addRect(int x0, int y0, int x1, int y1);

  uint32_t* out_ = nullptr;
  int pitch_ = 0, outW_ = 0, outH_ = 0;
  bool whole_ = true;
  int picW_ = 0, picH_ = 0;
  std::vector<int> columnStart_, rowStart_;  // first output column / row of each picture one, and the end
  std::vector<uint8_t> drawn_;               // the picture as last drawn
  std::array<uint32_t, 256> colours_{};      // its colours
  int tilesAcross_ = 0;
  std::vector<ColourSet> tileColours_;       // the colours each tile of drawn_ uses, band by band
  std::vector<uint8_t> changedTiles_;        // in the band of tiles being drawn
  std::vector<PixelRect> written_;
};
