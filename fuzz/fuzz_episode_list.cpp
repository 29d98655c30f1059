/*
 * Feeds the input, as episode.lst, to the reader of the episode list.
 */
#include "fuzz_harness.h"
#include "shell/episode_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("episode.lst", data, size, [](Program& p) { readEpisodeList(p.machine.files); });
  return 0;
}
