/*
 * Reads a text font and draws strings with it. The constructor stores each glyph as rows of
 * characters in which '#' is ink. mask() lays a string out as an enlarged grid of ink, and width()
 * must use the same spacing, because it sets the size of that grid. drawText paints the grid in
 * layers, shadow, then outline, then ink, each covering the one before, and returns it to the
 * caller.
 */
#include "pixel_font.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

PixelFont::PixelFont(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines between glyphs that don't start with this word are skipped, so notes and blank lines
    // may stand there.
    if (line.rfind("glyph ", 0) != 0) continue;
    const std::string name = line.substr(6);
    // The space is spelled out; of other names only the first character counts.
    const char c = name == "space" ? ' ' : name.at(0);
    std::vector<std::string> rows;
    for (int r = 0; r < kRows && std::getline(in, line); ++r) {
      // Without this, files with CR LF line ends would give each row an extra column.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Layout measures a glyph by its first row, so all its rows must be equally long.
      if (!rows.empty() && line.size() != rows[0].size()) throw std::runtime_error("glyph " + name + ": uneven rows");
      rows.push_back(line);
    }
    if (static_cast<int>(rows.size()) != kRows) throw std::runtime_error("glyph " + name + ": too few rows");
    // A second glyph for the same character replaces the first.
    glyphs_[c] = rows;
  }
}

const std::vector<std::string>& PixelFont::glyph(char c) const {
  const auto it = glyphs_.find(c);
  if (it == glyphs_.end()) throw std::runtime_error(std::string("no glyph for '") + c + "'");
  return it->second;
}

int PixelFont::width(const std::string& text) const {
  int w = 0;
  // Each glyph is followed by one empty column, and the last one is taken off again. Glyphs 5 and
  // 3 wide give 6 + 4 - 1 = 9.
  for (char c : text) w += static_cast<int>(glyph(c)[0].size()) + 1;
  return text.empty() ? 0 : w - 1;
}

PixelFont::Mask PixelFont::mask(const std::string& text, int scale) const {
  Mask m;
  m.width = width(text) * scale;
  m.height = kRows * scale;
  m.ink.assign(static_cast<size_t>(m.width) * m.height, false);
  int left = 0;
  for (char c : text) {
    const auto& rows = glyph(c);
    for (int r = 0; r < kRows; ++r)
      for (size_t k = 0; k < rows[r].size(); ++k)
        if (rows[r][k] == '#')
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
              m.ink[static_cast<size_t>(r * scale + dy) * m.width + (left + static_cast<int>(k)) * scale + dx] = true;
    // left counts unscaled font columns; the scale is applied when the ink is stored.
    left += static_cast<int>(rows[0].size()) + 1;
  }
  return m;
}

PixelFont::Mask drawText(Canvas& canvas, const PixelFont& font, const std::string& text, int x, int y,
                         const TextStyle& style) {
  const PixelFont::Mask m = font.mask(text, style.scale);
  // The second fraction given to style.ink reaches 1 at the bottom of the capitals, so rows below
  // that get more than 1.
  const int capRows = PixelFont::kCapHeight * style.scale;
  // A negative colour turns the layer off. The shadow is the ink moved right and down by
  // shadowOffset and made one pixel wider to the right.
  if (style.shadow >= 0)
    for (int j = -1; j <= m.height; ++j)
      for (int i = -1; i <= m.width; ++i)
        if (m.at(i - style.shadowOffset, j - style.shadowOffset) || m.at(i - style.shadowOffset - 1, j - style.shadowOffset))
          canvas.set(x + i, y + j, style.shadow);
  // The loops start at -1 and run one past the end because the outline lies outside the ink. Only
  // the four direct neighbours count, so diagonal corners stay open.
  if (style.outline >= 0)
    for (int j = -1; j <= m.height; ++j)
      for (int i = -1; i <= m.width; ++i)
        if (!m.at(i, j) && (m.at(i - 1, j) || m.at(i + 1, j) || m.at(i, j - 1) || m.at(i, j + 1)))
          canvas.set(x + i, y + j, style.outline);
  for (int j = 0; j < m.height; ++j)
    for (int i = 0; i < m.width; ++i)
      if (m.at(i, j))
        canvas.set(x + i, y + j, style.ink(x + i, y + j, double(i) / std::max(1, m.width - 1),
                                           double(j) / std::max(1, capRows - 1)));
  return m;
}

PixelFont::Mask drawTextCentred(Canvas& canvas, const PixelFont& font, const std::string& text, int centreX,
                                int y, const TextStyle& style) {
  // Scaling comes before halving: width 9 at scale 2 centred on 160 starts at 160 - 9 = 151.
  return drawText(canvas, font, text, centreX - font.width(text) * style.scale / 2, y, style);
}
