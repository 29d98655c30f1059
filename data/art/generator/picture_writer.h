#pragma once

#include <filesystem>

#include "canvas.h"

// The game's picture file: the 7-byte header (marker 0xFD, the screen's
// segment and offset, the length) and the 320 x 200 pixels.
void writePictureFile(const Canvas& screen, const std::filesystem::path& path);
