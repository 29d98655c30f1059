// A play script's shot on the page: a picture added to the page, where the
// native hosts write a PNG file.
#include <array>
#include <cstdint>
#include <vector>

#include "host/web/web_canvas.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"
#include "platform/screen_image.h"

std::string WebHost::writeShot(const Display& display, const std::filesystem::path& file) {
  const ScreenImage image = screenImage(display);
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < image.palette.size() && i < colours.size(); ++i) {
    colours[i] = canvasColour(image.palette[i][0], image.palette[i][1], image.palette[i][2]);
  }
  std::vector<uint32_t> pixels;
  canvasPixels(image.pixels.data(), image.pixels.size(), colours, pixels);
  page::addShot(file.filename().string(), pixels.data(), image.width, image.height);
  return {};
}
