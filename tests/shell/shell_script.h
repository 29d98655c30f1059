/*
 * Collects a play script line by line, runs the whole game on it and reads back its screenshots
 * and sounds. at() and the shot calls just add text and count shots; nothing is played until
 * run(), so shotNumber() has a file to read only after that. The game directory and a second one
 * for the shots are made by the constructor and removed by the destructor.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/shot_file.h"
#include "support/game_run.h"

// Play-script lines and the files around a headless run of the whole game.
class ShellScript {
 public:
  explicit ShellScript(const std::string& name) : dir_(freshGameDir(name)) {
    std::filesystem::create_directories(shotDir());
  }
  ~ShellScript() {
    std::filesystem::remove_all(dir_);
    std::filesystem::remove_all(shotDir());
  }

  const std::filesystem::path& dir() const { return dir_; }

  ShellScript& at(double t, const std::string& action) {
    std::ostringstream line;
    // Nine fixed decimals keep close times apart, such as shots 0.002 seconds apart, and rule out
    // exponent notation.
    line.precision(9);
    line << std::fixed << t << ' ' << action << '\n';
    text_ += line.str();
    return *this;
  }
  // A shot every `step` seconds from `from` to `to`; returns their times.
  std::vector<double> shots(double from, double to, double step) {
    std::vector<double> times;
    // Repeated adding gathers rounding errors; the small margin keeps the shot at `to` from being
    // lost to them.
    for (double t = from; t <= to + 1e-9; t += step) {
      times.push_back(t);
      shot(t);
    }
    return times;
  }
  std::filesystem::path shot(double t) {
    const std::string name = "shot-" + std::to_string(shotCount_++) + ".png";
    at(t, "shot " + name);
    const std::filesystem::path file = shotDir() / name;
    return file;
  }
  Shot shotNumber(int n) const { return readShot(shotDir() / ("shot-" + std::to_string(n) + ".png")); }
  int shotCount() const { return shotCount_; }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Writes ten bytes, the mode first and nine zeros after it. A mode must fit one byte, so 255 is
  // the largest.
  void setSoundMode(int mode) const { writeFile("SOUND.CFG", std::string(1, char(mode)) + std::string(9, '\0')); }

  GameRun run(double timeout = 600) const { return runGame(dir_, text_, timeout, shotDir()); }

 private:
  std::filesystem::path shotDir() const { return dir_.string() + "-shots"; }
  std::filesystem::path dir_;
  std::string text_;
  int shotCount_ = 0;
};

// The sound events of a run as (time, hz, ticks).
struct SoundEvent {
  double t;
  int hz;
  int ticks;
};
// Both ends of the time range are included.
inline std::vector<SoundEvent> soundsOf(const GameRun& run, double from = 0, double to = 1e9) {
  std::vector<SoundEvent> sounds;
  for (const auto& line : run.events("sound")) {
    const double t = traceNumber(line, "t");
    if (t >= from && t <= to)
      sounds.push_back({t, static_cast<int>(traceNumber(line, "hz")), static_cast<int>(traceNumber(line, "ticks"))});
  }
  return sounds;
}
inline std::vector<int> tonesOf(const std::vector<SoundEvent>& sounds) {
  std::vector<int> hz;
  for (const auto& s : sounds)
    if (s.hz != 0) hz.push_back(s.hz);
  return hz;
}

// The numbers of a palette file, as a screenshot shows them.
inline std::array<std::array<uint8_t, 3>, 256> paletteFileAsShown(const std::string& text) {
  std::vector<int> levels;
  // -1 means no number is being read, so repeated separators add nothing while a real 0 still
  // counts: "12  0" gives 12 and 0.
  int value = -1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (value >= 0) {
      levels.push_back(value);
      value = -1;
    }
  }
  // Catches a last number with no separator after it.
  if (value >= 0) levels.push_back(value);
  return shownPalette(levels);
}
