/*
 * Runs the game loop on a throwaway directory and turns its trace into values a test can compare.
 * The constructor writes the data files, builds a machine and program on them and cuts the
 * sprites. A test then calls writeLevels before run, since only writeLevels creates the level
 * file. run plays the script, catches the ways the loop can end by exception and reads the trace
 * back into a LoopRun. Machine and program stay alive afterwards, so display and slots can still
 * be inspected.
 */
#include "game/game_loop_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/game_loop.h"
#include "platform/game_error.h"
#include "platform/play_script.h"
#include "support/game_run.h"
#include "support/trace_into.h"
#include "shell/shell_screens.h"

namespace fs = std::filesystem;

LevelText::LevelText() : rows_(10, std::string(646, '.')) {}

LevelText& LevelText::set(int column, int row, char code) {
  // The checked at() makes a column or row outside the level, 0 included, throw instead of writing
  // elsewhere.
  rows_.at(row - 1).at(column - 1) = code;
  return *this;
}

LevelText& LevelText::fill(int firstColumn, int lastColumn, int row, char code) {
  for (int c = firstColumn; c <= lastColumn; ++c) set(c, row, code);
  return *this;
}

std::string LevelText::text() const {
  std::string out;
  for (const auto& row : rows_) out += row + "\r\n";
  return out;
}

GameState standingAt(double playerX, double playerY) {
  return GameState{playerX, playerY, 17, 0, 0, 1};
}

namespace {

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

std::string paletteText() {
  std::string text;
  for (int i = 0; i < 256; ++i) {
    // Keeps each component within 0 to 63: entry 40 gives 40, 16 and 56.
    for (int c = 0; c < 3; ++c) text += std::to_string((i * (c + 1)) % 64) + "\r\n";
  }
  return text;
}

std::string pictureText(int length) {
  // Built from a character list, so the zero bytes stay in the string. The length goes low byte
  // first: 100 becomes 0x64, 0x00.
  std::string bytes = {'\xFD',
                       '\x00',
                       '\xA0',
                       '\x00',
                       '\x00',
                       static_cast<char>(length & 0xFF),
                       static_cast<char>(length >> 8)};
  return bytes + std::string(static_cast<size_t>(length), '\x05');
}

float realField(const std::string& line, const std::string& field) {
  // Parsed as float, so a traced 0.02 equals the literal 0.02f in a test.
  return std::strtof(traceField(line, field).c_str(), nullptr);
}

}  // namespace

GameLoopHarness::GameLoopHarness(const std::string& name, double soundMode)
    : dir_(fs::temp_directory_path() /
           ("frostopia-game-" + name + "-" + std::to_string(::getpid()))) {
  // Clears what an earlier run under the same name and process id left; two live harnesses must
  // not share a name.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  writeFile(dir_ / "blocks.pal", paletteText());
  writeFile(dir_ / "coolnuvo.pal", paletteText());
  writeFile(dir_ / "coolnuvo.pic", pictureText(100));
  test_ = std::make_unique<TestMachine>(dir_);
  program_ = std::make_unique<Program>(test_->machine, shellScreens());
  program_->soundMode = soundMode;
  // Padded with blanks to 12 characters, while writeLevels names the file without them.
  program_->levelFileName = "test.lev    ";
  machine().display.enterGraphicsMode();
  makeSprites();
}

GameLoopHarness::~GameLoopHarness() { fs::remove_all(dir_); }

void GameLoopHarness::makeSprites() {
  Display& display = machine().display;
  SpriteImages& sprites = program_->sprites;
  const int heights[4] = {57, 37, 17, 1};
  for (int i = 0; i < 4; ++i) {
    const int width = i == 3 ? 1 : 36;
    display.fillBox(0, 0, width - 1, heights[i] - 1, kHeroColour);
    // The four hero cells lie 1000 apart in the store, so the 17-pixel image starts at 2000.
    display.captureBlock(0, 0, width - 1, heights[i] - 1, sprites.heroImages, i * 1000);
    display.fillBox(0, 0, width - 1, heights[i] - 1, 0);
    display.captureBlock(0, 0, width - 1, heights[i] - 1, sprites.heroMasks, i * 1000);
  }
  for (int code = 0; code < 15; ++code) {
    display.fillBox(0, 0, 19, 19, tileColour(code));
    display.captureBlock(0, 0, 19, 19, sprites.tileImages[code], 0);
  }
  display.fillBox(0, 0, 25, 4, kLabelColour);
  display.captureBlock(0, 0, 25, 4, sprites.statusLabel, 0);
  // Wipes the drawings the images were cut from, so no test finds their pixels.
  display.clearScreen();
}

void GameLoopHarness::writeLevels(const std::vector<LevelText>& levels) {
  std::string text;
  for (const auto& level : levels) text += level.text();
  writeFile(dir_ / "test.lev", text);
}

LoopRun GameLoopHarness::run(GameState state, double resumeFlag, const std::string& script) {
  const fs::path traceFile = dir_ / "trace.jsonl";
  machine().trace.open(traceInto(traceFile));
  machine().setScript(parsePlayScript(script, dir_));
  Single resume = resumeFlag;
  int error = 0;
  try {
    runGameLoop(*program_, resume, state);
  } catch (const ProgramExit&) {
  } catch (const GameError& e) {
    error = e.number;
  }
  machine().trace.exit(0);

  LoopRun run;
  run.error = error;
  run.state = state;
  run.palette = machine().display.palette();
  std::ifstream in(traceFile);
  bool entered = false;
  for (std::string line; std::getline(in, line);) {
    const std::string ev = traceField(line, "ev");
    if (ev == "\"game\"" && traceField(line, "what") == "\"enter\"") entered = true;
    if (ev == "\"game\"" && traceField(line, "what") == "\"exit\"") {
      const std::string cause = traceField(line, "cause");
      // Trace strings keep their JSON quotes; this strips them, so "fall" arrives bare.
      run.cause = cause.substr(1, cause.size() - 2);
    }
    // Tones from before the loop was entered are left out, so tests can count exact numbers.
    if (ev == "\"sound\"" && entered) {
      run.sounds.push_back({static_cast<int>(traceNumber(line, "hz")),
                            static_cast<long>(traceNumber(line, "ticks"))});
    }
    if (ev == "\"print\"") {
      const std::string text = traceField(line, "text");
      run.printed.push_back(text.substr(1, text.size() - 2));
    }
    if (ev == "\"frame\"") {
      // Kept in trace order, because LoopRun::frame(n) takes element n - 1.
      run.frames.push_back({static_cast<long>(traceNumber(line, "n")), traceNumber(line, "t"),
                            realField(line, "playerX"), realField(line, "playerY"),
                            realField(line, "scrollColumn"), realField(line, "speedX"),
                            realField(line, "speedY"), realField(line, "levelNumber")});
    }
  }
  return run;
}
