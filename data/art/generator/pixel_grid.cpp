/*
 * Turns grid text into PixelImage values and answers lookups by image name and by pixel. The
 * reader keeps one running legend and copies it into each image at its heading, so later colour
 * lines leave earlier images alone. Input it cannot parse throws with the path and line number.
 */
#include "pixel_grid.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

const std::string& PixelImage::colourAt(int x, int y) const {
  const char c = rows.at(y).at(x);
  const auto it = legend.find(c);
  if (it == legend.end()) throw std::runtime_error("image " + name + ": no colour for '" + std::string(1, c) + "'");
  return it->second;
}

std::vector<PixelImage> readPixelGrids(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<PixelImage> images;
  std::map<char, std::string> legend;
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "colour") {
      // The character is taken by position from column 7, right after "colour ", so "colour A 5",
      // ten characters long, is the shortest line that fits.
      if (line.size() < 10 || line[7] == ' ') fail("expected: colour C VALUE");
      std::string value;
      std::istringstream rest(line.substr(9));
      if (!(rest >> value)) fail("colour without a value");
      legend[line[7]] = value;
    } else if (keyword == "image") {
      PixelImage image;
      if (!(words >> image.name >> image.width >> image.height)) fail("expected: image NAME W H");
      image.legend = legend;
      for (int r = 0; r < image.height; ++r) {
        // Rows are read raw, so '#' at the start of a row is a pixel and not a comment.
        if (!std::getline(in, line)) fail("image " + image.name + " ends early");
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (static_cast<int>(line.size()) != image.width) fail("row of wrong width in " + image.name);
        image.rows.push_back(line);
      }
      images.push_back(std::move(image));
    } else {
      fail("unknown line");
    }
  }
  return images;
}

// The first match wins. The result refers into `images`, which must outlive it.
const PixelImage& findImage(const std::vector<PixelImage>& images, const std::string& name) {
  for (const PixelImage& image : images)
    if (image.name == name) return image;
  throw std::runtime_error("no image " + name);
}
