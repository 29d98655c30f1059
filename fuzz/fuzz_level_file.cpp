#include "fuzz_harness.h"
#include "game/column_drawing.h"
#include "level/level_file.h"

// The first byte picks the level number asked for; the rest is the level file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzFile("fuzz.lev", data + 1, size - 1, [&](Program& p) {
    p.levelFileName = "fuzz.lev    ";
    p.machine.display.enterGraphicsMode();
    Single level = data[0] == 255 ? 1e6 : data[0];
    loadLevel(p.machine.files, p.levelFileName, p.levelStore, level);
    Single column = 17 + (data[0] % 48) * 14;
    redrawView(p, column);
  });
  return 0;
}
