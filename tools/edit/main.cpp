// frostopia2-edit: the level editor.
//
//   frostopia2-edit LEVELFILE [--level N] [--dir GAMEDIR]
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "edit_command_line.h"
#include "editor.h"
#include "editor_window.h"
#include "file_io.h"
#include "app/game_directory.h"
#include "platform/game_error.h"

namespace fs = std::filesystem;

namespace {

// The /proc link names the running executable on Linux; where it cannot be read, the current
// directory stands in.
fs::path programDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "frostopia2-edit: %s\n", message.c_str());
  return status;
}

}  // namespace

// Returns 0 for help, kUsage for a bad command line or game directory, 1 for a level file that
// cannot be used or a GameError, and otherwise what runEditorWindow returns.
int main(int argc, char** argv) {
  std::string message;
  const std::optional<EditCommandLine> line = parseEditCommandLine({argv + 1, argv + argc}, message);
  if (!line) {
    return fail(message + "\nTry 'frostopia2-edit --help' for more information.", exit_status::kUsage);
  }
  if (line->help) {
    std::fputs(editUsageText().c_str(), stdout);
    return 0;
  }
  const std::optional<GameDirectories> dirs =
      findGameDirectories(line->gameDir, fs::current_path(), programDirectory(), message);
  if (!dirs) return fail(message, exit_status::kUsage);

  bool missing = false;
  std::vector<uint8_t> bytes;
  // A missing file is no failure: bytes stays empty, so open finds no levels and accepts only
  // level 1, which it adds fresh. Other read failures end the program here.
  if (auto read = readWholeFile(line->levelFile, missing, message)) {
    bytes = std::move(*read);
  } else if (!missing) {
    return fail(message, 1);
  }
  std::optional<LevelDocument> document = LevelDocument::open(bytes, line->level, message);
  if (!document) return fail(line->levelFile.string() + ": " + message, 1);

  try {
    Editor editor(std::move(*document), line->levelFile, dirs->gameDir);
    // The document has been moved into the editor, so from here on it is read through there and
    // not from the local variable.
    const LevelDocument& doc = editor.document();
    std::string status = missing ? "a new level file: S saves it"
                                 : "level " + std::to_string(doc.level()) + " of " + std::to_string(doc.levelCount());
    if (doc.bareLineFeeds() > 0) {
      status += "; " + std::to_string(doc.bareLineFeeds()) + " lines end without CR: saving writes CR LF";
    }
    if (doc.cellsMadeEmpty() > 0) {
      status += "; " + std::to_string(doc.cellsMadeEmpty()) + " cells the game cannot read are empty now";
    }
    editor.setStatus(status);
    // Called inside the try and ahead of the window, so a GameError thrown here becomes a message
    // and exit status 1.
    editor.mapImage();  // the game's pictures are there, or the error says which is not
    return runEditorWindow(editor, programDirectory());
  } catch (const GameError& e) {
    return fail(dirs->gameDir.string() + " lacks the game's pictures (error " + std::to_string(e.number) + ")", 1);
  }
}
