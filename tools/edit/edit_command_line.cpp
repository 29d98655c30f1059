/*
 * Turns the arguments into an EditCommandLine in one pass from left to right. The first wrong
 * argument ends the pass with a message and no result, and the level file is the one argument that
 * must be there. User text is put through printableText before it goes into a message.
 */
#include "edit_command_line.h"

#include "platform/printable_text.h"

namespace {
constexpr int kMostLevels = 1000;
}  // namespace

std::optional<EditCommandLine> parseEditCommandLine(const std::vector<std::string>& args, std::string& message) {
  EditCommandLine line;
  bool haveFile = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      // Returns at once, so help needs no level file and the arguments after it aren't looked at.
      return line;
    }
    if (arg == "--level" || arg == "--dir") {
      if (i + 1 >= args.size()) {
        message = printableText(arg) + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken as the value whatever it looks like, even with a leading dash.
      const std::string& value = args[++i];
      if (arg == "--dir") {
        line.gameDir = value;
        continue;
      }
      size_t used = 0;
      int level = 0;
      try {
        level = std::stoi(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoi stops at the first character that is no digit: "12x" uses 2 of 3 and is refused. Text
      // it can't read, or a number too large, leaves level at 0, which also refuses an empty
      // value, where used and size are both 0.
      if (used != value.size() || level < 1 || level > kMostLevels) {
        message = "--level takes a level number from 1, not " + printableText(value);
        return std::nullopt;
      }
      line.level = level;
      continue;
    }
    if (!arg.empty() && arg[0] == '-') {
      message = "unknown option " + printableText(arg);
      return std::nullopt;
    }
    if (arg.empty()) {
      message = "an empty argument is no level file";
      return std::nullopt;
    }
    if (haveFile) {
      message = "one level file at a time";
      return std::nullopt;
    }
    line.levelFile = arg;
    haveFile = true;
  }
  if (!haveFile) {
    message = "which level file? frostopia2-edit LEVELFILE [--level N] [--dir GAMEDIR]";
    return std::nullopt;
  }
  return line;
}

std::string editUsageText() {
  return "Usage: frostopia2-edit LEVELFILE [--level N] [--dir GAMEDIR]\n"
         "Edits level N (1 unless given) of the level file in a window, with the\n"
         "game's pictures from GAMEDIR (as frostopia2 finds them unless given).\n"
         "A level number one past the file's last adds a new level; a file that does\n"
         "not exist is made when saved. The keys are listed at the foot of the window\n"
         "and in frostopia2-edit(6).\n";
}
