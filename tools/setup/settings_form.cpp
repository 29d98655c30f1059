/*
 * Holds the player's settings as a list of editable fields between loading and saving. The
 * constructor fills the fields from the file, take and step change one field's value in memory,
 * and save merges the values into the file's text. Names, limits and wording come from
 * kValueSettings; the table here adds how a field looks and how far it steps.
 */
#include "settings_form.h"

#include <algorithm>
#include <array>

#include "formats/player_settings.h"
#include "platform/text_file.h"

namespace {

// How the set-up program offers each setting that holds one value.
struct FieldLook {
  std::string_view name;
  const char* label;
  // How far one step moves a number; settings with a list of words ignore it.
  int stride;
};
// Rows are matched to kValueSettings by name, so a setting without a row here is not offered. The
// order on show follows kValueSettings, not this table.
constexpr std::array<FieldLook, 6> kLooks = {{
    {"scale", "Window size (x 320 x 240)", 1},
    {"fullscreen", "Full screen", 1},
    {"volume", "Speaker volume (0 silent)", 10},
    {"speaker", "Speaker sound", 1},
    {"pause_when_away", "Pause when away", 1},
    {"vsync", "Vsync (no tearing)", 1},
}};

}  // namespace

SettingsForm::SettingsForm(std::filesystem::path file) : file_(std::move(file)) {
  const SmallFileRead read = readTextFile(file_);
  if (read.status == SmallFileRead::Status::Refused) unreadable_ = file_.string() + " " + read.problem;
  // A file that is neither read nor refused gives the default settings and no complaint.
  const PlayerSettings s = read.status == SmallFileRead::Status::Read ? loadSettings(file_) : PlayerSettings{};
  for (const ValueSetting& setting : kValueSettings) {
    for (const FieldLook& look : kLooks) {
      if (look.name == setting.name) fields.push_back({&setting, look.label, setting.get(s), look.stride});
    }
  }
}

std::string SettingsField::text() const { return setting->text(value); }

std::string SettingsField::range() const { return setting->range(); }

bool SettingsField::take(std::string_view answer, std::string& problem) {
  std::vector<SettingsProblem> problems;
  // The answer is parsed as a one-line settings file, such as "volume = 40", so typed values obey
  // the same rules as the file. The field changes only if that raises no problem.
  const PlayerSettings parsed =
      parseSettings(std::string(setting->name) + " = " + std::string(answer), problems);
  if (!problems.empty()) {
    problem = problems.front().what;
    return false;
  }
  value = setting->get(parsed);
  return true;
}

void SettingsField::step(int by) {
  const auto& words = setting->words;
  if (words.empty()) {
    // Numbers stop at their limits: 95 with a stride of 10 and a high of 100 steps to 100.
    value = std::clamp(value + by * stride, setting->low, setting->high);
    return;
  }
  const int count = static_cast<int>(words.size());
  int place = 0;
  while (place < count && words[static_cast<size_t>(place)].value != value) ++place;
  // Words wrap round at both ends. The remainder of a negative number is negative in C++, hence
  // the added count: with three words, stepping -1 from place 0 gives (-1 + 3) % 3 = 2. A value
  // not in the list has place = count and steps as if from the first word.
  value = words[static_cast<size_t>(((place + by) % count + count) % count)].value;
}

std::string SettingsForm::save() const {
  // A file that cannot be read is never written over: its other lines would be lost.
  const SmallFileRead read = readTextFile(file_);
  if (read.status == SmallFileRead::Status::Refused) {
    return file_.string() + " " + read.problem + "; it is left as it was";
  }
  // The values go into the text read just now, not the text from construction, so other lines
  // changed in the meantime are taken from the newer file.
  std::vector<std::pair<std::string, std::string>> values;
  for (const SettingsField& f : fields) values.emplace_back(f.setting->name, f.text());
  return writeSettingsFile(file_, withSettings(read.bytes, values));
}
