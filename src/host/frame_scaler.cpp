#include "host/frame_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
constexpr int kAspectWidth = 4, kAspectHeight = 3;
}  // namespace

PixelRect letterbox(int w, int h) {
  PixelRect r{0, 0, w, h};
  if (static_cast<int64_t>(w) * kAspectHeight > static_cast<int64_t>(h) * kAspectWidth) {
    r.w = h * kAspectWidth / kAspectHeight;
  } else {
    r.h = w * kAspectHeight / kAspectWidth;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

void FrameScaler::setOutput(uint32_t* pixels, int pitch, int width, int height) {
  out_ = pixels;
  pitch_ = pitch;
  outW_ = width;
  outH_ = height;
  whole_ = true;
}

// Picture column x covers output columns columnStart_[x] to columnStart_[x + 1].
void FrameScaler::mapPicture(int width, int height) {
  const PixelRect box = letterbox(outW_, outH_);
  columnStart_.resize(width + 1);
  rowStart_.resize(height + 1);
  for (int x = 0; x <= width; ++x) columnStart_[x] = box.x + static_cast<int>(int64_t{x} * box.w / width);
  for (int y = 0; y <= height; ++y) rowStart_[y] = box.y + static_cast<int>(int64_t{y} * box.h / height);
  picW_ = width;
  picH_ = height;
  tilesAcross_ = (width + kTileWidth - 1) / kTileWidth;
}

const std::vector<PixelRect>& FrameScaler::draw(const uint8_t* picture, int width, int height,
                                                const std::array<uint32_t, 256>& colours) {
  written_.clear();
  if (!out_) return written_;
  if (whole_ || width != picW_ || height != picH_) {
    mapPicture(width, height);
    for (int y = 0; y < outH_; ++y) std::fill_n(out_ + static_cast<ptrdiff_t>(y) * pitch_, outW_, 0u);
    colours_ = colours;
    drawPart(picture, 0, 0, width, height);
    drawn_.assign(picture, picture + static_cast<size_t>(width) * height);
    const int bands = (height + kTileHeight - 1) / kTileHeight;
    tileColours_.assign(static_cast<size_t>(tilesAcross_) * bands, ColourSet());
    for (int band = 0; band < bands; ++band) {
      for (int t = 0; t < tilesAcross_; ++t) takeTileColours(t, band);
    }
    written_.push_back({0, 0, outW_, outH_});
    whole_ = false;
    return written_;
  }
  ColourSet recoloured;
  for (size_t i = 0; i < colours.size(); ++i) recoloured[i] = colours[i] != colours_[i];
  colours_ = colours;
  // Changed tiles, a band of tiles at a time; a run of them along the band is
  // drawn as one part.
  for (int band = 0; band * kTileHeight < height; ++band) {
    if (!findChangedTiles(picture, band, recoloured)) continue;
    const int y0 = band * kTileHeight, y1 = std::min(height, y0 + kTileHeight);
    int runStart = -1;
    for (int t = 0; t <= tilesAcross_; ++t) {
      const bool changed = t < tilesAcross_ && changedTiles_[t];
      if (changed && runStart < 0) runStart = t;
      if (!changed && runStart >= 0) {
        const int x0 = runStart * kTileWidth, x1 = std::min(width, t * kTileWidth);
        drawPart(picture, x0, y0, x1, y1);
        addRect(x0, y0, x1, y1);
        runStart = -1;
      }
    }
  }
  return written_;
}

// Marks the tiles of a band whose pixels changed, or that hold a colour that
// changed; takes the changed rows into drawn_. False when no tile changed.
bool FrameScaler::findChangedTiles(const uint8_t* picture, int band, const ColourSet& recoloured) {
  changedTiles_.assign(tilesAcross_, 0);
  const int y0 = band * kTileHeight, y1 = std::min(picH_, y0 + kTileHeight);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = picture + static_cast<size_t>(y) * picW_;
    uint8_t* drawnRow = drawn_.data() + static_cast<size_t>(y) * picW_;
    if (std::memcmp(row, drawnRow, picW_) == 0) continue;
    for (int t = 0; t < tilesAcross_; ++t) {
      const int x = t * kTileWidth, n = std::min(kTileWidth, picW_ - x);
      if (!changedTiles_[t] && !samePixels(row + x, drawnRow + x, n)) changedTiles_[t] = 1;
    }
    std::memcpy(drawnRow, row, picW_);
  }
  bool any = false;
  for (int t = 0; t < tilesAcross_; ++t) {
    if (changedTiles_[t]) {
      takeTileColours(t, band);
    } else {
      changedTiles_[t] = (tileColours_[band * tilesAcross_ + t] & recoloured).any();
    }
    any = any || changedTiles_[t];
  }
  return any;
}

// The colours the drawn picture uses in a tile.
void FrameScaler::takeTileColours(int tile, int band) {
  ColourSet& used = tileColours_[band * tilesAcross_ + tile];
  used.reset();
  const int x0 = tile * kTileWidth, x1 = std::min(picW_, x0 + kTileWidth);
  const int y0 = band * kTileHeight, y1 = std::min(picH_, y0 + kTileHeight);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = drawn_.data() + static_cast<size_t>(y) * picW_;
    for (int x = x0; x < x1; ++x) used.set(row[x]);
  }
}

// Whether n pixels are the same; a whole tile's width in two words.
bool FrameScaler::samePixels(const uint8_t* a, const uint8_t* b, int n) {
  static_assert(kTileWidth == 2 * sizeof(uint64_t));
  if (n != kTileWidth) return std::memcmp(a, b, n) == 0;
  uint64_t a0, a1, b0, b1;
  std::memcpy(&a0, a, 8);
  std::memcpy(&a1, a + 8, 8);
  std::memcpy(&b0, b, 8);
  std::memcpy(&b1, b + 8, 8);
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// Picture pixels x0..x1, y0..y1 (ends excluded) into the output: the first
// output row of each picture row pixel by pixel, its other rows copied.
void FrameScaler::drawPart(const uint8_t* picture, int x0, int y0, int x1, int y1) {
  const int left = columnStart_[x0];
  const size_t rowBytes = static_cast<size_t>(columnStart_[x1] - left) * sizeof(uint32_t);
  for (int y = y0; y < y1; ++y) {
    uint32_t* first = out_ + static_cast<ptrdiff_t>(rowStart_[y]) * pitch_;
    const uint8_t* in = picture + static_cast<size_t>(y) * picW_;
    for (int x = x0; x < x1; ++x) {
      std::fill(first + columnStart_[x], first + columnStart_[x + 1], colours_[in[x]]);
    }
    for (int row = rowStart_[y] + 1; row < rowStart_[y + 1]; ++row) {
      std::memcpy(out_ + static_cast<ptrdiff_t>(row) * pitch_ + left, first + left, rowBytes);
    }
  }
}

// Adds the output rectangle of picture pixels x0..x1, y0..y1, joined to the
// one above when it spans the same columns.
void FrameScaler::addRect(int x0, int y0, int x1, int y1) {
  PixelRect r{columnStart_[x0], rowStart_[y0], columnStart_[x1] - columnStart_[x0],
              rowStart_[y1] - rowStart_[y0]};
  for (PixelRect& above : written_) {
    if (above.x == r.x && above.w == r.w && above.y + above.h == r.y) {
      above.h += r.h;
      return;
    }
  }
  written_.push_back(r);
}
