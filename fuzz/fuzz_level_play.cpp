#include <filesystem>

#include "assets/sprite_sheets.h"
#include "fuzz_harness.h"
#include "game/game_loop.h"
#include "game/game_state.h"
#include "platform/play_script.h"

// A level file played for three seconds with the game's own pictures: run,
// jump, turn back. The first byte picks the level the game starts in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzFile("fuzz.lev", data + 1, size - 1, [&](Program& p) {
    std::filesystem::copy(FROSTOPIA_GAME_DIR, p.machine.files.dir(), std::filesystem::copy_options::recursive |
                                                                       std::filesystem::copy_options::skip_existing);
    p.machine.display.enterGraphicsMode();
    captureSpriteSheets(p);
    p.levelFileName = "fuzz.lev    ";
    p.machine.setScript(parsePlayScript("0.3 press Right\n0.8 release Right\n1.0 tap Up\n"
                                        "1.5 press Left\n1.7 release Left\n2.0 tap Up\n3 quit\n",
                                        "."));
    GameState state = GameState::newGame();
    state.levelNumber = data[0] % 4;
    Single resumeFlag = 1;
    runGameLoop(p, resumeFlag, state);
  });
  return 0;
}
