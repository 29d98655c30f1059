#include "map_render.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "assets/palette_file.h"
#include "assets/sprite_sheets.h"
#include "game/column_drawing.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/text_input.h"
#include "platform/vga_palette.h"
#include "game/program.h"
#include "shell/shell_screens.h"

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

void usePalette(ScreenImage& image, const PaletteLevels& levels) {
  const auto level = [](int16_t v) { return eightBitLevel(static_cast<uint8_t>(v & 63)); };
  image.palette.resize(256);
  for (size_t i = 0; i < 256; ++i) {
    image.palette[i] = {level(levels.red[i]), level(levels.green[i]), level(levels.blue[i])};
  }
  // Beams at the height of their glow.
  image.palette[kBeamColour] = {255, eightBitLevel(7), eightBitLevel(13)};
}

// Draws columns first..first + 15 (as far as `last`) like one view, beams
// included, and copies them into the image at `top`.
void renderView(Program& program, ScreenImage& image, int first, int last, int firstShown, int top) {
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

ScreenImage renderMap(const RenderRequest& request) {
  StillHost host;
  Machine machine(host, request.gameDir);
  auto program = std::make_unique<Program>(machine, shellScreens());
  machine.display.enterGraphicsMode();
  captureSpriteSheets(program->machine, program->sprites);

  const std::vector<std::string> lines = levelLines(request.levelFileBytes);
  const int levelCount = static_cast<int>(lines.size()) / LevelStore::kRows;
  if (request.level > levelCount || levelCount == 0) {
    throw std::runtime_error("the file holds " + std::to_string(levelCount) + " complete levels");
  }
  const int firstLevel = request.level == 0 ? 1 : request.level;
  const int lastLevel = request.level == 0 ? levelCount : request.level;

  ScreenImage image;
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
