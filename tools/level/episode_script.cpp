/*
 * Writes play scripts as text, one key event a line in order of time, closed by a quit line. An
 * episode script starts with the menu keys and keeps times counted from the program's start; a
 * level script has no menu part and shifts each time back by the level's origin.
 */
#include "episode_script.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kIntroSkip = 0.5, kNewGame = 8.0, kFirstDown = 12.0, kDownStep = 0.5, kPick = 14.0;
constexpr VirtualTime kQuitAfterEnter = 6 * kSecond;

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", s);
  return text;
}

}  // namespace

// For episode 3, Down comes at 12.000 and 12.500 and Enter at 14.000. From episode 5 on the last
// Down comes too late for that, so Enter moves to one step after it: episode 6 has its last Down
// at 14.000 and Enter at 15.000.
std::string menuScriptText(int episode) {
  std::string text = seconds(kIntroSkip) + " tap Esc\n" + seconds(kNewGame) + " tap Enter\n";
  for (int i = 0; i < episode - 1; ++i) text += seconds(kFirstDown + kDownStep * i) + " tap Down\n";
  text += seconds(std::max(kPick, kFirstDown + kDownStep * episode)) + " tap Enter\n";
  return text;
}

std::string episodeScriptText(int episode, const std::string& episodeTitle, int soundMode,
                              const std::vector<KeyEvent>& play, VirtualTime enterAt) {
  std::string text = "# Plays episode " + std::to_string(episode) + " (" + episodeTitle +
                     ") from the program's start to its goal; found by frostopia2-level solve.\n" +
                     soundModeComment(soundMode) + "\n";
  text += menuScriptText(episode);
  // Written with their times unchanged, so play must already be timed from the program's start and
  // begin after the menu keys.
  for (const KeyEvent& e : play) text += scriptLine(e) + "\n";
  for (const KeyEvent& e : enterEvents(enterAt)) text += scriptLine(e) + "\n";
  text += scriptTimeText(enterAt + kQuitAfterEnter) + " quit\n";
  return text;
}

std::string levelScriptText(const std::string& levelFile, int level, int soundMode, const std::vector<KeyEvent>& play,
                            VirtualTime origin, std::optional<VirtualTime> enterAt, VirtualTime quitAt) {
  std::string text = "# Plays level " + std::to_string(level) + " of " + levelFile +
                     " alone, timed from its first frame (frostopia2 --level-file " + levelFile + " --level " +
                     std::to_string(level) + "); found by frostopia2-level solve.\n" + soundModeComment(soundMode) +
                     "\n";
  // Taken by copy because the time is rewritten: with an origin of 20 s, an event at 21.5 s is
  // written as 1.5 s.
  for (KeyEvent e : play) {
    e.time -= origin;
    text += scriptLine(e) + "\n";
  }
  // Left out for a run that does not end on the victory picture; the quit line then follows the
  // play directly.
  if (enterAt) {
    for (const KeyEvent& e : enterEvents(*enterAt - origin)) text += scriptLine(e) + "\n";
  }
  text += scriptTimeText(quitAt - origin) + " quit\n";
  return text;
}
