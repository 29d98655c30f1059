#include "host/common/frame_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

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

int sharpMultiple(int pictureSize, int boxSize) {
  return std::max(1, (boxSize + pictureSize - 1) / pictureSize);
}

void FrameScaler::setOutput(uint32_t* pixels, int pitch, int width, int height) {
  out_ = pixels;
  pitch_ = pitch;
  outW_ = width;
  outH_ = height;
  whole_ = true;
}

void ScaleAxis::map(int pictureSize, int boxSize) {
  source.assign(boxSize, 0);
  weight.assign(boxSize, 0);
  first.assign(pictureSize, boxSize);
  end.assign(pictureSize, 0);
  mixed.clear();
  const int64_t multiple = sharpMultiple(pictureSize, boxSize);
  const int64_t enlarged = pictureSize * multiple;
  for (int i = 0; i < boxSize; ++i) {
    // The centre of output pixel i in the enlarged picture, less half a
    // pixel there, in 256ths: the enlarged pixel before it and its weight.
    const int64_t at = std::clamp<int64_t>((2 * i + 1) * enlarged * 256 / (2 * boxSize) - 128, 0,
                                           (enlarged - 1) * 256);
    const int64_t before = at / 256;
    const int s = static_cast<int>(before / multiple);
    const bool mixed = at % 256 != 0 && (before + 1) / multiple != s;
    source[i] = s;
    weight[i] = mixed ? static_cast<int>(at % 256) : 0;
    if (mixed) this->mixed.push_back(i);
    for (int shown = s; shown <= s + (mixed ? 1 : 0); ++shown) {
      first[shown] = std::min(first[shown], i);
      end[shown] = std::max(end[shown], i + 1);
    }
  }
}

void FrameScaler::mapPicture(int width, int height) {
  box_ = letterbox(outW_, outH_);
  columns_.map(width, box_.w);
  rows_.map(height, box_.h);
  for (std::vector<uint32_t>& row : scaled_) row.assign(box_.w, 0);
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
        addRect(outputOf(x0, y0, x1, y1));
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
    for (int x = x0; x < x1; ++x) used[row[x]] = true;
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

namespace {
// a and b mixed, b by weight / 256, each 8-bit channel on its own.
uint32_t mix(uint32_t a, uint32_t b, int weight) {
  const uint32_t w = static_cast<uint32_t>(weight), v = 256 - w;
  const uint32_t redBlue = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t greenAlpha = (((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return redBlue | greenAlpha;
}

// The output pixels of picture pixels from..to (end excluded) on one axis.
std::pair<int, int> shownBy(const ScaleAxis& axis, int from, int to) {
  int first = axis.source.empty() ? 0 : static_cast<int>(axis.source.size()), end = 0;
  for (int s = from; s < to; ++s) {
    first = std::min(first, axis.first[s]);
    end = std::max(end, axis.end[s]);
  }
  return {first, std::max(first, end)};
}
}  // namespace

// The output rectangle showing picture pixels x0..x1, y0..y1 (ends excluded).
PixelRect FrameScaler::outputOf(int x0, int y0, int x1, int y1) const {
  const auto [left, right] = shownBy(columns_, x0, x1);
  const auto [top, bottom] = shownBy(rows_, y0, y1);
  return {box_.x + left, box_.y + top, right - left, bottom - top};
}

// Picture row y scaled across output columns left..right of the box.
const uint32_t* FrameScaler::scaledRow(const uint8_t* picture, int y, int left, int right) {
  std::vector<uint32_t>& row = scaled_[y % 2];
  if (scaledRow_[y % 2] == y) return row.data();
  const uint8_t* in = picture + static_cast<size_t>(y) * picW_;
  for (int i = left; i < right; ++i) row[i] = colours_[in[columns_.source[i]]];
  const auto from = std::lower_bound(columns_.mixed.begin(), columns_.mixed.end(), left);
  for (auto i = from; i != columns_.mixed.end() && *i < right; ++i) {
    row[*i] = mix(row[*i], colours_[in[columns_.source[*i] + 1]], columns_.weight[*i]);
  }
  scaledRow_[y % 2] = y;
  return row.data();
}

// Draws picture pixels x0..x1, y0..y1 (ends excluded) and the mixed pixels
// at their edges: each picture row scaled across once, the output rows
// copied from it or mixed from it and the next.
void FrameScaler::drawPart(const uint8_t* picture, int x0, int y0, int x1, int y1) {
  const PixelRect r = outputOf(x0, y0, x1, y1);
  const int left = r.x - box_.x, right = left + r.w;
  scaledRow_ = {-1, -1};
  for (int i = r.y - box_.y; i < r.y - box_.y + r.h; ++i) {
    const int y = rows_.source[i];
    uint32_t* out = out_ + static_cast<ptrdiff_t>(box_.y + i) * pitch_ + box_.x;
    const uint32_t* row = scaledRow(picture, y, left, right);
    if (rows_.weight[i] == 0) {
      std::memcpy(out + left, row + left, static_cast<size_t>(r.w) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* next = scaledRow(picture, y + 1, left, right);
    const int weight = rows_.weight[i];
    for (int x = left; x < right; ++x) out[x] = mix(row[x], next[x], weight);
  }
}

// Adds an output rectangle, joined to one above it that spans the same columns.
void FrameScaler::addRect(const PixelRect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  for (PixelRect& above : written_) {
    if (above.x == r.x && above.w == r.w && above.y <= r.y && above.y + above.h >= r.y) {
      above.h = std::max(above.y + above.h, r.y + r.h) - above.y;
      return;
    }
  }
  written_.push_back(r);
}
