#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/game_state.h"
#include "platform/display.h"
#include "game/program.h"
#include "support/test_host.h"

// A level of ten rows, every cell "." (empty) until set. Columns and rows
// count from 1.
class LevelText {
 public:
  LevelText();
  LevelText& set(int column, int row, char code);
  LevelText& fill(int firstColumn, int lastColumn, int row, char code);
  std::string text() const;  // ten lines of 646 characters, CR LF ends

 private:
  std::vector<std::string> rows_;
};

// One "frame" event of the trace.
struct FrameEvent {
  long n = 0;
  double t = 0;
  float playerX = 0, playerY = 0, scrollColumn = 0, speedX = 0, speedY = 0, levelNumber = 0;
};

struct SoundEvent {
  int hz = 0;
  long ticks = 0;
};

// What one run of the game loop left.
struct LoopRun {
  std::vector<FrameEvent> frames;
  std::vector<SoundEvent> sounds;    // queued after the loop was entered
  std::vector<std::string> printed;  // texts of print events
  std::string cause;                 // of the game exit event; "" when the script quit
  int error = 0;                     // number of a game error that ended the run
  std::array<PaletteColour, 256> palette{};
  GameState state;
  const FrameEvent& frame(long n) const { return frames.at(static_cast<size_t>(n - 1)); }
};

// Sprite colours of the stand-in images the harness cuts.
inline constexpr int kHeroColour = 253;
inline constexpr int kLabelColour = 250;
inline int tileColour(int code) { return 100 + code; }

// A machine and program in graphics mode on a fresh game directory, with
// plain stand-in sprites (hero in colour 253, tile code k in colour 100 + k),
// "blocks.pal", a small victory picture and a level file "test.lev".
class GameLoopHarness {
 public:
  explicit GameLoopHarness(const std::string& name, double soundMode = 3);
  ~GameLoopHarness();

  void writeLevels(const std::vector<LevelText>& levels);
  // Runs the loop with a play script (times in seconds from the entry).
  LoopRun run(GameState state, double resumeFlag, const std::string& script);

  Program& program() { return *program_; }
  Machine& machine() { return test_->machine; }
  TestHost& host() { return test_->host; }
  std::filesystem::path dir() const { return dir_; }

 private:
  void makeSprites();
  std::filesystem::path dir_;
  std::unique_ptr<TestMachine> test_;
  std::unique_ptr<Program> program_;
};

// A hero standing on a tile row (playerY 20k + 3) at x with no speed, in the
// first view of level 1.
GameState standingAt(double playerX, double playerY = 83);
