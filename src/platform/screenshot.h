#pragma once

#include <filesystem>

#include "platform/display.h"

// Writes what the display shows (see screenImage) as an 8-bit indexed PNG.
// Returns false when the file cannot be written.
bool writeScreenshot(const Display& display, const std::filesystem::path& file);
