/*
 * Feeds the input, as SOUND.CFG, to the sound configuration reader.
 */
#include "fuzz_harness.h"
#include "shell/sound_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("SOUND.CFG", data, size, [](Program& p) { readSoundConfiguration(p); });
  return 0;
}
