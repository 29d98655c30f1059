#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "map_render.h"

// What `frostopia2-level render LEVELFILE OUT.png [options]` is asked to do.
struct RenderCommand {
  std::filesystem::path levelFile, out;
  RenderRequest request;  // all but the level file's bytes, which are read later
};

// The arguments after "render"; nothing when they are not a whole command.
std::optional<RenderCommand> parseRenderCommand(const std::vector<std::string>& args);
