#pragma once

#include <filesystem>

#include "platform/display.h"
#include "platform/screen_image.h"

// Writes the image as an 8-bit indexed PNG. Returns false when the file
// cannot be written.
bool writeIndexedPng(const ScreenImage& image, const std::filesystem::path& file);

// Writes what the display shows (see screenImage) as an 8-bit indexed PNG.
// Returns false when the file cannot be written.
bool writeScreenshot(const Display& display, const std::filesystem::path& file);
