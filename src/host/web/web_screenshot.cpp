// Screenshots in the browser: pictures on the page, where the native build
// writes PNG files.
#include <array>
#include <cstdint>
#include <vector>

#include "host/web/web_canvas.h"
#include "host/web/web_page.h"
#include "formats/screenshot.h"

bool writeIndexedPng(const ScreenImage& image, const std::filesystem::path& file) {
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < image.palette.size() && i < colours.size(); ++i) {
    colours[i] = canvasColour(image.palette[i][0], image.palette[i][1], image.palette[i][2]);
  }
  std::vector<uint32_t> pixels;
  canvasPixels(image.pixels.data(), image.pixels.size(), colours, pixels);
  page::addShot(file.filename().string(), pixels.data(), image.width, image.height);
  return true;
}

bool writeScreenshot(const Display& display, const std::filesystem::path& file) {
  return writeIndexedPng(screenImage(display), file);
}
