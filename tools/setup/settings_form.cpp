#include "settings_form.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "formats/player_settings.h"

SettingsForm::SettingsForm(std::filesystem::path file) : file_(std::move(file)) {
  const PlayerSettings s = loadSettings(file_);
  const std::vector<std::string> yesNo = {"no", "yes"};
  fields = {
      {"scale", "Window size (x 320 x 240)", 1, 10, {}, s.scale, 1,
       [](const PlayerSettings& p) { return p.scale; }},
      {"fullscreen", "Full screen", 0, 1, yesNo, s.fullscreen, 1,
       [](const PlayerSettings& p) { return int{p.fullscreen}; }},
      {"volume", "Speaker volume (0 silent)", 0, 100, {}, s.volume, 10,
       [](const PlayerSettings& p) { return p.volume; }},
      {"speaker", "Speaker sound", 0, 1, {"clean", "pc"},
       static_cast<int>(s.speaker), 1,
       [](const PlayerSettings& p) { return static_cast<int>(p.speaker); }},
      {"pause_when_away", "Pause when away", 0, 1, yesNo, s.pauseWhenAway, 1,
       [](const PlayerSettings& p) { return int{p.pauseWhenAway}; }},
  };
}

std::string SettingsField::text() const {
  if (!words.empty()) return words[static_cast<size_t>(value)];
  return std::to_string(value);
}

std::string SettingsField::range() const {
  if (words.empty()) return std::to_string(low) + " to " + std::to_string(high);
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    out += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  }
  return out;
}

bool SettingsField::take(std::string_view answer, std::string& problem) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings parsed = parseSettings(name + " = " + std::string(answer), problems);
  if (!problems.empty()) {
    problem = problems.front().what;
    return false;
  }
  value = read(parsed);
  return true;
}

void SettingsField::step(int by) {
  if (words.empty()) {
    value = std::clamp(value + by * stride, low, high);
  } else {
    const int count = static_cast<int>(words.size());
    value = ((value + by) % count + count) % count;
  }
}

std::string SettingsForm::save() const {
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  std::vector<std::pair<std::string, std::string>> values;
  for (const SettingsField& f : fields) values.emplace_back(f.name, f.text());
  return writeSettingsFile(file_, withSettings(text.str(), values));
}
