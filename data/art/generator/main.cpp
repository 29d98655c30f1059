// Writes the game's pictures and palettes from the sources in data/art:
//   frostopia2-art SOURCE_DIR GAME_DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "art_sources.h"
#include "picture_writer.h"
#include "scenes.h"
#include "sheets.h"

namespace {

void write(const Picture& picture, const std::filesystem::path& dir, const std::string& pictureName,
           const std::string& paletteName) {
  // The pixels are written as they are; an empty paletteName leaves out the palette file, as for
  // the tile and label sheets.
  writePictureFile(picture.screen, dir / pictureName);
  if (!paletteName.empty()) writePaletteFile(picture.palette, dir / paletteName);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: frostopia2-art SOURCE_DIR GAME_DIR\n");
    // 64 is the conventional Unix exit status for wrong usage, distinct from the 1 of a failed
    // run.
    return 64;
  }
  // The first exception from reading, drawing or writing ends the run. Pictures finished before it
  // stay in the output directory.
  try {
    const ArtSources art(argv[1]);
    const std::filesystem::path out = argv[2];
    // Must come before the writes, since opening a file doesn't create its directory. A directory
    // that already exists is no error.
    std::filesystem::create_directories(out);
    write(heroSheet(art), out, "MIRDU.PIC", "blocks.pal");
    write(tileSheet(art), out, "BLOCKS.PiC", "");
    write(labelSheet(art), out, "mdtxt.pic", "");
    write(makersCard(art), out, "zrvtxt.pic", "zrvtxt.pal");
    write(titlePicture(art), out, "zrvjez.pic", "zrvjez.pal");
    write(menuPicture(art), out, "MENU.PIC", "menu.pal");
    write(startPicture(art), out, "START.PIC", "start.pal");
    write(victoryPicture(art), out, "coolnuvo.pic", "coolnuvo.pal");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frostopia2-art: %s\n", e.what());
    return 1;
  }
  return 0;
}
