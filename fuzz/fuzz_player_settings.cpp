// settings.ini as the window reads it, and as the set-up program rewrites it:
// every setting it writes must read back, whatever the rest of the file holds.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/player_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<SettingsProblem> problems;
  parseSettings(text, problems);
  const std::string rewritten = withSettings(text, {{"scale", "4"}, {"volume", "30"}, {"fullscreen", "yes"}});
  std::vector<SettingsProblem> again;
  const PlayerSettings s = parseSettings(rewritten, again);
  if (s.scale != 4 || s.volume != 30 || !s.fullscreen) std::abort();
  return 0;
}
