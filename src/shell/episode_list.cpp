/*
 * Turns the items of the list file into title and level file pairs of fixed width.
 */
#include "shell/episode_list.h"

#include "platform/files.h"
#include "platform/text_input.h"

std::vector<Episode> readEpisodeList(const Files& files) {
  TextInput input(files.readAll("episode.lst"), "episode.lst");
  std::vector<Episode> episodes;
  // The end is tested only between pairs, so a lone last title makes the second readItem fail.
  while (!input.atEnd() && episodes.size() < kMostEpisodesRead) {
    Episode episode;
    episode.title = TextInput::fitted(input.readItem(), kEpisodeTitleWidth);
    episode.levelFile = TextInput::fitted(input.readItem(), kEpisodeFileWidth);
    episodes.push_back(std::move(episode));
  }
  return episodes;
}
