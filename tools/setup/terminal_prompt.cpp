#include "terminal_prompt.h"

#include <string>

namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<SoundChoice> askInTerminal(std::istream& in, std::ostream& out) {
  out << "Frostopia 2 sound set-up\n\n"
         "Which sound device should the game use?\n"
         "  1  PC speaker for music and effects\n"
         "  2  No sound\n";
  for (;;) {
    out << "Your choice (1 or 2): " << std::flush;
    std::string line;
    if (!std::getline(in, line)) {
      out << "\n";
      return std::nullopt;
    }
    const std::string answer = trimmed(line);
    if (answer == "1") return SoundChoice::Speaker;
    if (answer == "2") return SoundChoice::Silent;
    out << "Please answer 1 or 2.\n";
  }
}
