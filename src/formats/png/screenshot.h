#pragma once

#include <filesystem>
#include <string>

#include "platform/display.h"

// Writes what the display shows (see screenImage) as an 8-bit indexed PNG
// file through the atomic write: an empty string, or what went wrong.
std::string writeScreenshot(const Display& display, const std::filesystem::path& file);
