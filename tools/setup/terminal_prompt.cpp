/*
 * Runs the set-up as typed questions and answers over two text streams. Each line read comes back
 * trimmed, or as nothing once the input has ended. That nothing is passed up through both prompts,
 * so no loop repeats on a closed input. Accepted answers go straight into the form's fields, and
 * the form is saved only after the last setting.
 */
#include "terminal_prompt.h"

#include <string>

namespace {

// Dropping the carriage return lets "1\r" match "1"; a line of blanks becomes empty, which keeps a
// setting's value.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// One line of the player's; nothing when the input has ended.
std::optional<std::string> answerLine(std::istream& in, std::ostream& out) {
  std::string line;
  if (!std::getline(in, line)) {
    out << "\n";
    return std::nullopt;
  }
  return trimmed(line);
}

}  // namespace

std::optional<SoundChoice> askInTerminal(std::istream& in, std::ostream& out, SettingsForm& form) {
  for (;;) {
    out << "Frostopia 2 sound set-up\n\n"
           "Which sound device should the game use?\n"
           "  1  PC speaker for music and effects\n"
           "  2  No sound\n"
           "  3  Player settings: window size, full screen, volume, pause, vsync\n";
    for (;;) {
      out << "Your choice (1, 2 or 3): " << std::flush;
      const std::optional<std::string> answer = answerLine(in, out);
      if (!answer) return std::nullopt;
      if (*answer == "1") return SoundChoice::Speaker;
      if (*answer == "2") return SoundChoice::Silent;
      if (*answer == "3") break;
      out << "Please answer 1, 2 or 3.\n";
    }
    // Input ending midway skips the save, though earlier answers are already in the form.
    if (!askSettingsInTerminal(in, out, form)) return std::nullopt;
    const std::string failure = form.save();
    out << (failure.empty() ? "Saved in " + form.file().string() : "Not saved: " + failure)
        << "\n\n";
  }
}

bool askSettingsInTerminal(std::istream& in, std::ostream& out, SettingsForm& form) {
  out << "\nFrostopia 2 player settings (" << form.file().string() << ")\n"
      << "Press Enter to keep the value in brackets.\n";
  for (SettingsField& field : form.fields) {
    for (;;) {
      out << field.label << ", " << field.range() << " [" << field.text() << "]: " << std::flush;
      const std::optional<std::string> answer = answerLine(in, out);
      if (!answer) return false;
      std::string problem;
      // The empty test comes first, so a bare Enter never reaches take.
      if (answer->empty() || field.take(*answer, problem)) break;
      out << problem << ".\n";
    }
  }
  return true;
}
