#include "fuzz_harness.h"

// Tunes are the game's own, but the interpreter must refuse anything else cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("unused", nullptr, 0, [&](Program& p) {
    p.machine.sound.playTune("MB");
    p.machine.sound.playTune(std::string_view(reinterpret_cast<const char*>(data), size));
  });
  return 0;
}
