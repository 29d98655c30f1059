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
    written_.push_back({0, 0, outW_, outH_});
    whole_ = false;
    return written_;
  }
  anyRecoloured_ = false;
  for (size_t i = 0; i < colours.size(); ++i) {
    recoloured_[i] = colours[i] != colours_[i];
    anyRecoloured_ = anyRecoloured_ || recoloured_[i];
  }
  colours_ = colours;
  // Changed tiles, a band of tiles at a time; a run of them along the band is
  // drawn as one part.
  const int tilesAcross = (width + kTileWidth - 1) / kTileWidth;
  for (int y0 = 0; y0 < height; y0 += kTileHeight) {
    const int y1 = std::min(height, y0 + kTileHeight);
    if (!findChangedTiles(picture, y0, y1)) continue;
    int runStart = -1;
    for (int t = 0; t <= tilesAcross; ++t) {
      const bool changed = t < tilesAcross && changedTiles_[t];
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

// Marks the tiles of rows y0..y1 whose pixels or colours changed, and takes
// the changed rows into drawn_. False when none changed.
bool FrameScaler::findChangedTiles(const uint8_t* picture, int y0, int y1) {
  const int tilesAcross = (picW_ + kTileWidth - 1) / kTileWidth;
  changedTiles_.assign(tilesAcross, 0);
  bool any = false;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = picture + static_cast<size_t>(y) * picW_;
    uint8_t* drawnRow = drawn_.data() + static_cast<size_t>(y) * picW_;
    if (std::memcmp(row, drawnRow, picW_) != 0) {
      for (int t = 0; t < tilesAcross; ++t) {
        const int x = t * kTileWidth, n = std::min(kTileWidth, picW_ - x);
        if (!changedTiles_[t] && !samePixels(row + x, drawnRow + x, n)) changedTiles_[t] = 1;
      }
      std::memcpy(drawnRow, row, picW_);
      any = true;
    }
    if (!anyRecoloured_) continue;
    for (int t = 0; t < tilesAcross; ++t) {
      if (changedTiles_[t]) continue;
      const int x0 = t * kTileWidth, x1 = std::min(picW_, x0 + kTileWidth);
      for (int x = x0; x < x1 && !changedTiles_[t]; ++x) changedTiles_[t] = recoloured_[row[x]];
      any = any || changedTiles_[t];
    }
  }
  return any;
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
