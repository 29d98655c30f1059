#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The desktop icon: Mirdu from the hero sheet in the game palette, see-through
// around it, scaled by whole steps and centred in a SIZE x SIZE square.
std::vector<uint8_t> heroIconPng(const std::filesystem::path& gameDir, int size);
