/*
 * Turns the words after "render" into a RenderCommand, or nothing at the first word or value it
 * cannot accept. The two file names come first by position, and options follow in any order, a
 * repeated one replacing the earlier value.
 */
#include "render_request.h"

#include "whole_number.h"

std::optional<RenderCommand> parseRenderCommand(const std::vector<std::string>& args) {
  if (args.size() < 2) return std::nullopt;
  RenderCommand command{args[0], args[1], {}};
  RenderRequest& request = command.request;
  // Set before the options are read, so --dir overrides it.
  request.gameDir = command.levelFile.has_parent_path() ? command.levelFile.parent_path() : std::filesystem::path(".");
  for (size_t i = 2; i < args.size(); i += 2) {
    if (args[i] == "--grid") {
      request.grid = true;
      // Undoes half of the loop's step of two, as --grid takes no value.
      --i;
      continue;
    }
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    if (option == "--path") {
      request.pathScript = value;
    } else if (option == "--level") {
      const auto level = wholeNumber(value);
      if (!level || *level < 1) return std::nullopt;
      request.level = *level;
    } else if (option == "--dir") {
      request.gameDir = value;
    } else if (option == "--columns") {
      const size_t dash = value.find('-');
      const std::string_view text = value;
      const auto first = wholeNumber(text.substr(0, dash));
      // Without a dash one number is both ends: "40" gives columns 40 to 40.
      const auto last = dash == std::string::npos ? first : wholeNumber(text.substr(dash + 1));
      if (!first || !last || *first < 1 || *last > 646 || *first > *last) return std::nullopt;
      request.firstColumn = *first;
      request.lastColumn = *last;
    } else {
      return std::nullopt;
    }
  }
  return command;
}
