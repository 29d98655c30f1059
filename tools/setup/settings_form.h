#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ValueSetting;

// One of the player's settings as the set-up program offers it: a whole
// number in a range, or one of a few words (yes/no, clean/pc).
struct SettingsField {
  const ValueSetting* setting = nullptr;  // its name, range and words in settings.ini
  std::string label;                      // for the player
  int value = 0;
  int stride = 1;  // what Left and Right change a number by

  std::string text() const;  // the value as settings.ini writes it
  std::string range() const;  // "1 to 10", "yes or no"
  // Takes the player's answer; false, with the reason, when it is no value
  // of this setting.
  bool take(std::string_view answer, std::string& problem);
  // The next or previous value (words go round; numbers move by their
  // stride and stop at the ends).
  void step(int by);
};

// The settings the set-up program offers, with the values of the player's
// file (or their defaults).
class SettingsForm {
 public:
  explicit SettingsForm(std::filesystem::path file);

  std::vector<SettingsField> fields;
  const std::filesystem::path& file() const { return file_; }
  // Writes the fields' values into the file, keeping its other lines; an
  // empty string, or what went wrong.
  std::string save() const;
  // What keeps the file from being read (a directory, a FIFO, too large,
  // no permission); empty when it can be read or does not exist yet.
  const std::string& unreadable() const { return unreadable_; }

 private:
  std::filesystem::path file_;
  std::string unreadable_;
};
