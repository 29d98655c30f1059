#include "map_render.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "assets/palette_file.h"
#include "assets/sprite_sheets.h"
#include "level/column_drawing.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/text_input.h"
#include "shell/program.h"

namespace {

constexpr int kCell = 20;
constexpr int kViewColumns = 16;
constexpr int kUndrawnColour = 7;  // what the game fills the screen with first
constexpr int kBeamColour = 254;

// Time and outside programs mean nothing to the renderer.
class StillHost : public Host {
 public:
  void attach(Machine&) override {}
  VirtualTime advance(VirtualTime, VirtualTime target) override { return target; }
  bool runProgram(const std::string&, const std::vector<std::string>&) override { return false; }
};

// The level lines as the game reads them: text items fitted to 646.
std::vector<std::string> levelLines(const std::vector<uint8_t>& bytes) {
  TextInput input(bytes);
  std::vector<std::string> lines;
  while (!input.atEnd()) lines.push_back(TextInput::fitted(input.readItem(), LevelStore::kColumns));
  return lines;
}

void usePalette(MapImage& image, const PaletteLevels& levels) {
  image.rgb.resize(256 * 3);
  for (int i = 0; i < 256; ++i) {
    const int16_t v[3] = {levels.red[i], levels.green[i], levels.blue[i]};
    for (int k = 0; k < 3; ++k) image.rgb[i * 3 + k] = static_cast<uint8_t>(((v[k] & 63) * 255 + 31) / 63);
  }
  // Beams at the height of their glow.
  image.rgb[kBeamColour * 3 + 0] = 255;
  image.rgb[kBeamColour * 3 + 1] = static_cast<uint8_t>((7 * 255 + 31) / 63);
  image.rgb[kBeamColour * 3 + 2] = static_cast<uint8_t>((13 * 255 + 31) / 63);
}

// Draws columns first..first + 15 (as far as `last`) like one view, beams
// included, and copies them into the image at `top`.
void renderView(Program& program, MapImage& image, int first, int last, int firstShown, int top) {
  Display& display = program.machine.display;
  display.fillBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, kUndrawnColour);
  program.enemies = EnemyTable{};
  program.objects = ObjectTable{};
  const int count = std::min(kViewColumns, last - first + 1);
  for (int i = 0; i < count; ++i) drawMapColumn(program, first + i, kCell * i, 1);
  for (const BeamSlot& beam : program.objects.slots) {
    if (beam.ends == 3) display.drawLine(beam.x, beam.top, beam.x, beam.bottom, kBeamColour);
  }
  const auto& screen = display.frameBuffer();
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < kCell * count; ++x) {
      image.pixels[static_cast<size_t>(top + y) * image.width + kCell * (first - firstShown) + x] =
          screen[y * Display::kWidth + x];
    }
  }
}

}  // namespace

MapImage renderMap(const RenderRequest& request) {
  StillHost host;
  Machine machine(host, request.gameDir);
  auto program = std::make_unique<Program>(machine);
  machine.display.enterGraphicsMode();
  captureSpriteSheets(*program);

  const std::vector<std::string> lines = levelLines(request.levelFileBytes);
  const int levelCount = static_cast<int>(lines.size()) / LevelStore::kRows;
  if (request.level > levelCount || levelCount == 0) {
    throw std::runtime_error("the file holds " + std::to_string(levelCount) + " complete levels");
  }
  const int firstLevel = request.level == 0 ? 1 : request.level;
  const int lastLevel = request.level == 0 ? levelCount : request.level;

  MapImage image;
  image.width = kCell * (request.lastColumn - request.firstColumn + 1);
  image.height = Display::kHeight * (lastLevel - firstLevel + 1);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  usePalette(image, readPaletteFile(machine, "blocks.pal"));

  for (int level = firstLevel; level <= lastLevel; ++level) {
    for (int r = 1; r <= LevelStore::kRows; ++r) {
      program->levelStore.row(r) = lines[static_cast<size_t>(level - 1) * LevelStore::kRows + r - 1];
    }
    const int top = Display::kHeight * (level - firstLevel);
    for (int first = request.firstColumn; first <= request.lastColumn; first += kViewColumns) {
      renderView(*program, image, first, request.lastColumn, request.firstColumn, top);
    }
  }
  return image;
}

bool writeMapPng(const MapImage& image, const std::filesystem::path& file) {
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = {image.rgb[i * 3], image.rgb[i * 3 + 1], image.rgb[i * 3 + 2]};
  png_set_PLTE(png, info, palette.data(), 256);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
