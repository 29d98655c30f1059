#include "fuzz_harness.h"

// A level file played with the game's own pictures. The first byte picks the
// level the game starts in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzFile("fuzz.lev", data + 1, size - 1, [&](Program& p) {
    addGameFiles(p);
    p.levelFileName = "fuzz.lev    ";
    GameState state = GameState::newGame();
    state.levelNumber = data[0] % 4;
    playBriefly(p, state);
  });
  return 0;
}
