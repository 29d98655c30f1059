// The level tool's check and render of a level file's bytes (the render of
// the first level's first two views: a whole file takes seconds to draw).
#include <stdexcept>
#include <vector>

#include "fuzz_harness.h"
#include "level_check.h"
#include "map_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  checkLevelFile("fuzz.lev", bytes);
  RenderRequest request;
  request.levelFileBytes = bytes;
  request.gameDir = FROSTOPIA_GAME_DIR;
  request.level = 1;
  request.lastColumn = 28;
  try {
    renderMap(request);
  } catch (const GameError&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
