#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One headless run of the whole program, in-process.
struct GameRun {
  int status = -1;
  std::vector<std::string> trace;  // JSON lines
  // Lines whose "ev" is `ev`.
  std::vector<std::string> events(const std::string& ev) const;
  // The first line from `from` on whose "ev" is `ev` and that contains
  // `needle`; trace.size() when there is none.
  size_t indexOf(const std::string& ev, const std::string& needle, size_t from = 0) const;
  // The "text" of every print event, in order.
  std::vector<std::string> printed() const;
};

// Copies the built game directory into a fresh temporary directory (so a test
// can add or change files without touching the build) and returns it.
std::filesystem::path freshGameDir(const std::string& testName);

// A fresh game directory (see freshGameDir) with the files of
// tests/fixtures/`fixture` added when one is named; removed afterwards.
struct ScopedGameDir {
  explicit ScopedGameDir(const std::string& testName, const std::string& fixture = "");
  ~ScopedGameDir();
  ScopedGameDir(const ScopedGameDir&) = delete;
  ScopedGameDir& operator=(const ScopedGameDir&) = delete;
  std::filesystem::path path;
};

// Runs the game headless in `gameDir` with the play script text, its shots
// written into `shotDir` (by default `gameDir`); its script and trace files
// are removed again.
GameRun runGame(const std::filesystem::path& gameDir, const std::string& script,
                double timeoutSeconds = 600, const std::filesystem::path& shotDir = {});

// A field of one trace line: the raw JSON value text ("12.5", "\"esc\"").
std::string traceField(const std::string& line, const std::string& field);
double traceNumber(const std::string& line, const std::string& field);
