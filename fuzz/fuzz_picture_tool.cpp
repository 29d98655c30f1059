// The picture tool's readers: the input read as an indexed PNG, as a game
// picture and as a palette. Bad input is a ToolError or a refusal, nothing else.
#include <string>

#include "formats/png/png_file.h"
#include "fuzz_harness.h"
#include "game_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("input", data, size, [](Program& p) {
    const std::filesystem::path file = p.machine.files.dir() / "input";
    try {
      std::string problem;
      decodeIndexedPng(readFileBytes(file), problem);
    } catch (const ToolError&) {
    }
    try {
      readGamePicture(file);
    } catch (const ToolError&) {
    }
    try {
      readGamePalette(file);
    } catch (const ToolError&) {
    }
  });
  return 0;
}
