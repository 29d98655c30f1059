/*
 * Turns the input into a script of key taps a tenth of a second apart, then answers the number
 * prompt with it.
 */
#include "fuzz_harness.h"
#include "platform/play_script.h"

// The typed line of the number prompt: each byte a key, Enter at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string script;
  double t = 0.1;
  for (size_t i = 0; i < size && i < 200; ++i) {
    const char c = static_cast<char>(data[i]);
    std::string name = c == 8 ? "Backspace" : c == 13 ? "Enter" : c == 32 ? "Space" : std::string(1, c);
    // A byte that names no key is skipped without using up its tenth of a second, so the taps stay
    // evenly spaced.
    if (!keyByName(name)) continue;
    script += std::to_string(t) + " tap " + name + "\n";
    t += 0.1;
  }
  script += std::to_string(t) + " tap Enter\n" + std::to_string(t + 1) + " quit\n";
  fuzzFile("unused", nullptr, 0, [&](Program& p) {
    p.machine.display.enterGraphicsMode();
    p.machine.setScript(parsePlayScript(script, "."));
    p.machine.inputNumber("Level number");
  });
  return 0;
}
