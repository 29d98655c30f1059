#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Images drawn as text: one character a pixel. A grid file holds
//   colour C N      the character C stands for palette index N
//   colour C NAME   ... or for a named special colour (the caller's)
//   image NAME W H  followed by H rows of W characters
// and '#' lines as comments. The legend applies to the images after it.
struct PixelImage {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::string> rows;
  std::map<char, std::string> legend;  // character -> index or name

  // The legend entry of the pixel at (x, y).
  const std::string& colourAt(int x, int y) const;
};

std::vector<PixelImage> readPixelGrids(const std::filesystem::path& path);
const PixelImage& findImage(const std::vector<PixelImage>& images, const std::string& name);
