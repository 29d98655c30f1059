#pragma once

#include <filesystem>

class Display;

// Writes what the display shows as an indexed PNG. Returns false on failure.
bool writeScreenshot(const Display& display, const std::filesystem::path& file);
