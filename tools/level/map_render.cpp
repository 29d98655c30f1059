/*
 * Renders levels to an indexed image with the game's own column drawing, without playing them.
 * renderMap sets up a machine and program, reads the rows and the palette, then puts the ten rows
 * of one level at a time into the program's level store. For each level renderView draws up to 16
 * columns into the display and copies them from the frame buffer to their place in the map. The
 * grid and then the hero's path go onto the finished map.
 */
#include "map_render.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "assets/palette_file.h"
#include "assets/sprite_sheets.h"
#include "game/column_drawing.h"
#include "map_marks.h"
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
  // Reports the target time as reached at once, so no wait costs real time.
  VirtualTime advance(VirtualTime, VirtualTime target) override { return target; }
  bool runProgram(const std::string&, const std::vector<std::string>&) override { return false; }
};

constexpr size_t kMostPixels = size_t{64} << 20;  // a map of every level: about 25 whole levels

// The rows of levels first..last (0: every level) as the game reads them,
// text items fitted to 646, and the number of complete levels in the file.
struct LevelRowsRead {
  std::vector<std::string> rows;
  int levelCount = 0;
};

// Reads the file to its end even for one level, because levelCount needs all lines. A level counts
// once its tenth line is read: 25 lines make 2 levels.
LevelRowsRead levelRows(const std::vector<uint8_t>& bytes, int first, int last) {
  TextInput input(bytes);
  LevelRowsRead read;
  for (size_t line = 0; !input.atEnd(); ++line) {
    std::string item = input.readItem();
    const int level = static_cast<int>(line / LevelStore::kRows) + 1;
    if (line % LevelStore::kRows == LevelStore::kRows - 1) read.levelCount = level;
    if (first == 0 || (level >= first && level <= last)) {
      read.rows.push_back(TextInput::fitted(std::move(item), LevelStore::kColumns));
    }
  }
  return read;
}

void usePalette(ScreenImage& image, const PaletteLevels& levels) {
  // VGA colour levels have six bits, so the mask drops the rest before the level is widened to
  // eight.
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
  // Beams of the view before would be drawn again if the tables kept their slots.
  program.enemies = EnemyTable{};
  program.objects = ObjectTable{};
  // The last view can be narrower: from column 641 to 646 it has 6 columns, and the copy below
  // stops there so as not to run into the next pixel row.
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

  const LevelRowsRead read = levelRows(request.levelFileBytes, request.level, request.level);
  const int levelCount = read.levelCount;
  // Level 0 asks for every level and passes the first test, so a file without one complete level
  // needs the second.
  if (request.level > levelCount || levelCount == 0) {
    throw std::runtime_error("the file holds " + std::to_string(levelCount) + " complete levels");
  }
  MapView view{request.firstColumn, request.lastColumn, request.level == 0 ? 1 : request.level,
               request.level == 0 ? levelCount : request.level};

  ScreenImage image;
  image.width = kCell * (request.lastColumn - request.firstColumn + 1);
  image.height = Display::kHeight * (view.lastLevel - view.firstLevel + 1);
  // Tested before the pixels are allocated, with size_t so that the product does not overflow an
  // int.
  if (static_cast<size_t>(image.width) * image.height > kMostPixels) {
    throw std::runtime_error("a map of all " + std::to_string(levelCount) +
                             " levels would be too large: draw one with --level N");
  }
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  usePalette(image, readPaletteFile(machine, "blocks.pal"));

  for (int level = view.firstLevel; level <= view.lastLevel; ++level) {
    // read.rows begins with the first level shown, which need not be level 1. With all levels
    // drawn, row 4 of level 3 is rows[23].
    const size_t rowsAt = static_cast<size_t>(level - view.firstLevel) * LevelStore::kRows;
    for (int r = 1; r <= LevelStore::kRows; ++r) program->levelStore.row(r) = read.rows[rowsAt + r - 1];
    const int top = Display::kHeight * (level - view.firstLevel);
    for (int first = request.firstColumn; first <= request.lastColumn; first += kViewColumns) {
      renderView(*program, image, first, request.lastColumn, request.firstColumn, top);
    }
  }
  if (request.grid) image = withGrid(image, view);
  // An empty script means that no path is wanted.
  if (!request.pathScript.empty()) {
    drawPath(image, view, playedPath(request.gameDir, request.pathScript, view.firstLevel, view.lastLevel),
             request.grid);
  }
  return image;
}
