#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

// The pictures' own proportional pixel font (font.txt): cap height 7, two
// descender rows, one blank column between glyphs.
class PixelFont {
 public:
  static constexpr int kCapHeight = 7;
  static constexpr int kRows = 9;

  explicit PixelFont(const std::filesystem::path& path);

  // Width in font pixels of a text (before scaling).
  int width(const std::string& text) const;

  // Ink pixels of the text as a mask, scaled by `scale`, top-left at (0, 0).
  struct Mask {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
  };
  Mask mask(const std::string& text, int scale) const;

 private:
  const std::vector<std::string>& glyph(char c) const;
  std::map<char, std::vector<std::string>> glyphs_;
};

// How a text is dressed: ink by position inside the text (u, v in [0, 1]),
// a dark outline and a drop shadow (colour < 0: none).
struct TextStyle {
  int scale = 1;
  std::function<int(int x, int y, double u, double v)> ink;
  int outline = -1;
  int shadow = -1;
  int shadowOffset = 1;
};

// Draws a text with its top-left corner at (x, y); returns its mask.
PixelFont::Mask drawText(Canvas& canvas, const PixelFont& font, const std::string& text, int x, int y,
                         const TextStyle& style);
// The same, centred on column `centreX`.
PixelFont::Mask drawTextCentred(Canvas& canvas, const PixelFont& font, const std::string& text, int centreX,
                                int y, const TextStyle& style);
