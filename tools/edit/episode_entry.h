#pragma once

#include <filesystem>
#include <string>

// Adds an episode to the game directory's episode.lst: its title (at most
// 16 characters) and its level file's name (at most 12), each on a line of
// its own with CR LF, after the episodes already there; the list is made
// when there is none. The level file must be in the game directory, as the
// game looks for it there. Returns the reason it was not added, or "" when
// it was; `note` tells of an episode the selection will not offer.
std::string addEpisode(const std::filesystem::path& gameDir, const std::string& title,
                       const std::filesystem::path& levelFile, std::string& note);
