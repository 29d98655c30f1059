/*
 * Turns palette text into 256 colours and writes colours out as the game's number list. One
 * palette is passed down through all included files and filled in reading order, so a later line
 * overrides an earlier one, and entries set before an include can be replaced by it. Each level
 * must lie between 0 and 63, and errors name the file and line.
 */
#include "palette_source.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

void readInto(Palette& palette, const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The comment goes before the line is split, so a line holding only a comment counts as blank
    // but still advances the line number.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    const auto fail = [&] { throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": bad line"); };
    const auto level = [&](int v) {
      if (v < 0 || v > 63) fail();
      return v;
    };
    if (first == "include") {
      std::string name;
      if (!(words >> name)) fail();
      // The name is taken relative to the directory of the including file. A chain of includes has
      // to end, as each one is read by recursion.
      readInto(palette, path.parent_path() / name);
    } else if (first == "ramp") {
      int a, b;
      Rgb from, to;
      if (!(words >> a >> b >> from.red >> from.green >> from.blue >> to.red >> to.green >> to.blue)) fail();
      if (a < 0 || b > 255 || a > b) fail();
      for (int i = a; i <= b; ++i) {
        // A ramp of one entry takes the first colour; the general formula would divide zero by
        // zero.
        const double t = a == b ? 0.0 : double(i - a) / (b - a);
        // Adding 0.5 before cutting off rounds to the nearest level. A ramp from 0 to 63 over five
        // entries gives 0, 16, 32, 47, 63.
        const auto mix = [&](int u, int v) { return level(static_cast<int>(u + (v - u) * t + 0.5)); };
        palette[i] = {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
      }
    } else {
      const int index = std::stoi(first);
      Rgb c;
      if (index < 0 || index > 255 || !(words >> c.red >> c.green >> c.blue)) fail();
      palette[index] = {level(c.red), level(c.green), level(c.blue)};
    }
  }
}

}  // namespace

Palette readPaletteSource(const std::filesystem::path& path) {
  Palette palette{};
  readInto(palette, path);
  return palette;
}

void writePaletteFile(const Palette& palette, const std::filesystem::path& path) {
  // Binary mode keeps the explicit CR LF from being translated again on Windows.
  std::ofstream out(path, std::ios::binary);
  for (const Rgb& c : palette)
    for (int v : {c.red, c.green, c.blue}) out << v << "\r\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}
