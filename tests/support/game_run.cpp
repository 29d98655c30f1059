/*
 * Runs the whole game in-process on a headless host and turns its trace into lines that tests can
 * query. runGame writes the play script, runs the program and reads the trace back into a GameRun,
 * whose methods then pick lines by their "ev" field. freshGameDir and ScopedGameDir supply the
 * directory to run in. Field lookup is a plain text search rather than a JSON parser, so it relies
 * on one flat object per line.
 */
#include "support/game_run.h"

#include <unistd.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "app/run_program.h"
#include "platform/trace.h"
#include "host/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// The text of a JSON string value (with its quotes).
std::string unquoted(const std::string& json) {
  std::string out;
  // Starts after the opening quote and stops before the closing one.
  for (size_t i = 1; i + 1 < json.size(); ++i) {
    if (json[i] != '\\') {
      out += json[i];
      continue;
    }
    const char e = json[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'u':
        Trace::appendUtf8(out, static_cast<char32_t>(std::stoul(json.substr(i + 1, 4), nullptr, 16)));
        i += 4;
        break;
      default:
        // An escaped quote, backslash or slash stands for itself.
        out += e;
    }
  }
  return out;
}
}  // namespace

std::vector<std::string> GameRun::events(const std::string& ev) const {
  std::vector<std::string> found;
  for (const auto& line : trace) {
    // traceField returns strings with their quotes, so the wanted name needs them too.
    if (traceField(line, "ev") == "\"" + ev + "\"") found.push_back(line);
  }
  return found;
}

std::vector<std::string> GameRun::printed() const {
  std::vector<std::string> texts;
  for (const auto& line : events("print")) texts.push_back(unquoted(traceField(line, "text")));
  return texts;
}

fs::path freshGameDir(const std::string& testName) {
  // The process id keeps test processes that run side by side apart. The same name used twice in
  // one process gives the same path, which is why it is emptied first.
  const fs::path dir =
      fs::temp_directory_path() / ("frostopia2-" + testName + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(FROSTOPIA_GAME_DIR, dir, fs::copy_options::recursive);
  // Written after the copy, so it replaces a SOUND.CFG that came with the build.
  std::string config(10, '\0');
  config[0] = 3;
  writeText(dir / "SOUND.CFG", config);
  return dir;
}

GameRun runGame(const fs::path& gameDir, const std::string& script, double timeoutSeconds,
                const fs::path& shotDir) {
  // For /tmp/x this is /tmp/x.play, beside the directory and not in it, so the game does not find
  // it among its own files.
  const fs::path scriptFile = gameDir.string() + ".play";
  const fs::path traceFile = gameDir.string() + ".trace";
  writeText(scriptFile, script);
  std::ostringstream timeout;
  // 17 digits carry a double through text unchanged; the default of 6 would turn 1234567 into
  // 1.23457e+06.
  timeout.precision(17);
  timeout << timeoutSeconds;
  GameRun run;
  run.status = runProgram({"--headless", "--dir", gameDir.string(), "--play", scriptFile.string(),
                           "--trace", traceFile.string(), "--timeout", timeout.str(),
                           "--shots", shotDir.empty() ? gameDir.string() : shotDir.string()},
                          {makeHeadlessHost, {}});
  run.trace = readLines(traceFile);
  fs::remove(scriptFile);
  fs::remove(traceFile);
  return run;
}

ScopedGameDir::ScopedGameDir(const std::string& testName, const std::string& fixture)
    : path(freshGameDir(testName)) {
  if (fixture.empty()) return;
  for (const auto& file : fs::directory_iterator(fs::path(FROSTOPIA_FIXTURES) / fixture)) {
    // Without overwrite_existing, a fixture file that the game directory already has would make
    // the copy throw.
    fs::copy_file(file.path(), path / file.path().filename(), fs::copy_options::overwrite_existing);
  }
}

ScopedGameDir::~ScopedGameDir() { fs::remove_all(path); }

std::string traceField(const std::string& line, const std::string& field) {
  const std::string key = "\"" + field + "\":";
  // The first match in the line wins, even one inside a nested object.
  size_t pos = line.find(key);
  if (pos == std::string::npos) return {};
  pos += key.size();
  while (pos < line.size() && line[pos] == ' ') ++pos;
  size_t end = pos;
  if (end < line.size() && line[end] == '"') {
    for (++end; end < line.size() && line[end] != '"'; ++end) {
      // Skips the escaped character, so that \" does not end the string.
      if (line[end] == '\\') ++end;
    }
    ++end;
  } else {
    while (end < line.size() && line[end] != ',' && line[end] != '}') ++end;
  }
  return line.substr(pos, end - pos);
}

double traceNumber(const std::string& line, const std::string& field) {
  std::string value = traceField(line, field);
  if (!value.empty() && value.front() == '"') value = unquoted(value);
  // NaN equals nothing, not even itself, so an equality check on a missing field fails instead of
  // passing by chance.
  return value.empty() ? std::numeric_limits<double>::quiet_NaN() : std::stod(value);
}

size_t GameRun::indexOf(const std::string& ev, const std::string& needle, size_t from) const {
  for (size_t i = from; i < trace.size(); ++i) {
    if (traceField(trace[i], "ev") == "\"" + ev + "\"" && trace[i].find(needle) != std::string::npos) {
      return i;
    }
  }
  return trace.size();
}
