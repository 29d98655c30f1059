#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame_input.h"

// The keys that take the program from its start to episode `episode` of the
// selection: Esc skips the intro, Enter starts a new game, Down moves to the
// episode and Enter picks it. Play-script text.
std::string menuScriptText(int episode);

// A whole play script: the menu keys, the key events of play, Enter on the
// victory picture at `enterAt` and the end of the run a little later.
std::string episodeScriptText(int episode, const std::string& episodeTitle, int soundMode,
                              const std::vector<KeyEvent>& play, VirtualTime enterAt);

// A script for one level alone (frostopia2 --level-file FILE --level K): the
// key events of play, counted from `origin` (the level's first frame), then
// Enter on the victory picture at `enterAt` when the level ends at the goal,
// and the end of the run at `quitAt`.
std::string levelScriptText(const std::string& levelFile, int level, int soundMode, const std::vector<KeyEvent>& play,
                            VirtualTime origin, std::optional<VirtualTime> enterAt, VirtualTime quitAt);
