#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// One RGB PNG of every picture of the game with its palette, then the hero
// (as the game draws it over the empty-cell backdrop), every tile and the
// status label at 4x.
std::vector<uint8_t> contactSheetPng(const std::filesystem::path& gameDir);
