#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_harness.h"

// Keys during play in the first shipped episode: a key every 0.06 s, one per
// byte. Bytes 1 to 4 are the arrows, held for 0.3 s (others 0.05 s); 5 Enter, 6 Esc, 7
// Backspace; printable bytes are typed (the cheats, their number prompts and
// the save screen's name).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr std::array<const char*, 8> kNamed = {"", "Up", "Down", "Left", "Right", "Enter", "Esc", "Backspace"};
  constexpr size_t kMostKeys = 120;
  std::vector<ScriptEvent> script;
  constexpr VirtualTime kStep = kSecond / 1000 * 60;
  VirtualTime t = kSecond / 5;
  for (size_t i = 0; i < size && i < kMostKeys; ++i, t += kStep) {
    const uint8_t b = data[i];
    const std::string name = b < kNamed.size() ? kNamed[b] : b == ' ' ? "Space" : std::string(1, static_cast<char>(b));
    const auto key = keyByName(name);
    if (!key) continue;
    const VirtualTime held = b >= 1 && b <= 4 ? kStep * 5 : kStep - kStep / 6;
    script.push_back({t, ScriptEvent::Kind::Press, *key, {}});
    script.push_back({t + held, ScriptEvent::Kind::Release, *key, {}});
  }
  script.push_back({t + kSecond, ScriptEvent::Kind::Quit, {}, {}});
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  fuzzFile("unused", nullptr, 0, [&](Program& p) {
    std::filesystem::remove(p.machine.files.dir() / "MIRDU.SAV");  // each run saves into a file of its own
    addGameFiles(p);
    p.levelFileName = "firstfr.lev ";
    playWith(p, GameState{0, -60, 17, 0, 0, 1}, std::move(script));  // level 1, no greeting
  });
  return 0;
}
