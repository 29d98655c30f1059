#pragma once

#include <string>
#include <vector>

class Files;

// One pair of the episode list: the title as shown (16 characters) and the
// level file's name (12 characters), both cut or filled with blanks.
struct Episode {
  std::string title;
  std::string levelFile;
};

inline constexpr size_t kEpisodeTitleWidth = 16;
inline constexpr size_t kEpisodeFileWidth = 12;
inline constexpr size_t kMostEpisodesRead = 33;

// Reads "episode.lst" pair by pair to its end; pairs after the 33rd are not
// read. Error 53 when missing, 62 when a title has no file item after it.
std::vector<Episode> readEpisodeList(const Files& files);
