/*
 * Holds the player's settings as a list of editable fields, loaded from the settings file and
 * merged back into its text on save. Typed answers go through the same parser as the file, and
 * steps are limited by the field itself. Changes stay in memory until save is called.
 */
#include "settings_form.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/player_settings.h"

SettingsForm::SettingsForm(std::filesystem::path file) : file_(std::move(file)) {
  const PlayerSettings s = loadSettings(file_);
  // Each entry ends with a function that picks its own value out of a PlayerSettings; take uses it
  // after parsing.
  fields = {
      {"scale", "Window size (x 320 x 240)", 1, 10, false, s.scale, 1,
       [](const PlayerSettings& p) { return p.scale; }},
      {"fullscreen", "Full screen", 0, 1, true, s.fullscreen, 1,
       [](const PlayerSettings& p) { return int{p.fullscreen}; }},
      {"volume", "Speaker volume (0 silent)", 0, 100, false, s.volume, 10,
       [](const PlayerSettings& p) { return p.volume; }},
      {"pause_when_away", "Pause when away", 0, 1, true, s.pauseWhenAway, 1,
       [](const PlayerSettings& p) { return int{p.pauseWhenAway}; }},
  };
}

std::string SettingsField::text() const {
  if (yesNo) return value ? "yes" : "no";
  return std::to_string(value);
}

std::string SettingsField::range() const {
  if (yesNo) return "yes or no";
  return std::to_string(low) + " to " + std::to_string(high);
}

bool SettingsField::take(std::string_view answer, std::string& problem) {
  std::vector<SettingsProblem> problems;
  // The answer is parsed as a one-line settings file, such as volume = 70, so the file's rules
  // apply here too. Only this field is read from the result, and on a problem the old value stays.
  const PlayerSettings parsed = parseSettings(name + " = " + std::string(answer), problems);
  if (!problems.empty()) {
    problem = problems.front().what;
    return false;
  }
  value = read(parsed);
  return true;
}

void SettingsField::step(int by) {
  // A yes/no field flips whatever the direction. Others move by whole strides and stop at the
  // limits: volume 95 one step up is 105, held at 100.
  value = yesNo ? 1 - value : std::clamp(value + by * stride, low, high);
}

std::string SettingsForm::save() const {
  // The file is read again now, so the new values are merged into its present text; a file that
  // cannot be opened counts as empty.
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  std::vector<std::pair<std::string, std::string>> values;
  for (const SettingsField& f : fields) values.emplace_back(f.name, f.text());
  return writeSettingsFile(file_, withSettings(text.str(), values));
}
