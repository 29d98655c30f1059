/*
 * Runs the episode screen from its opening effects to the start of a game. The heading is built
 * first, the picture is loaded over it, and then the heading slides in, the name panel is wiped
 * and the titles fade in. A Chooser then handles the keys and keeps the highlighted line, counted
 * from 1. Its result decides whether playLevel runs with that episode's file or control goes
 * straight back to the caller.
 */
#include "shell/episode_selection.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "assets/fades.h"
#include "assets/picture_file.h"
#include "platform/files.h"
#include "shell/episode_heading.h"
#include "shell/episode_list.h"
#include "shell/level_start.h"
#include "shell/menu_tones.h"
#include "game/program.h"
#include "shell/text_recolour.h"

namespace {

constexpr int kMostShown = 9;
constexpr int kFirstTitleRow = 15;
constexpr int kTitleColumn = 23;
constexpr int kHighlightLastColumn = 39;
constexpr int kHeadingX = 31, kHeadingY = 120;
constexpr int kFirstHighlight = 4, kRestingColour = 61, kMovedColour = 12;
constexpr std::array<int, 5> kPulseColours = {61, 62, 63, 4, 12};

enum class Outcome { Choosing, Leave, Play };

void slideHeadingIn(Machine& machine, const BlockStore& heading) {
  Display& display = machine.display;
  // Drawing twice with Xor restores the picture under the heading, so no trail is left. The loop's
  // last x is 39; the next step would be 31, which is kHeadingX, where the single draw below
  // leaves the heading standing.
  for (int x = 207; x >= 32; x -= 8) {
    display.putBlock(x, kHeadingY, heading, 0, PutAction::Xor);
    machine.waitForVerticalRetrace();
    display.putBlock(x, kHeadingY, heading, 0, PutAction::Xor);
  }
  display.putBlock(kHeadingX, kHeadingY, heading, 0, PutAction::Xor);
}

// The name panel cleared like a venetian blind: every eighth line, eight passes.
void clearNamePanel(Machine& machine) {
  // One line is cleared per frame. Pass 0 clears 11 lines (108, 116, up to 188) and the other
  // seven clear 10 each, so the wipe takes 81 frames.
  for (int i = 0; i <= 7; ++i) {
    for (int y = 108 + i; y <= 188; y += 8) {
      machine.display.fillBox(168, y, 311, y, 0);
      machine.waitForFrame();
    }
  }
}

// Each title climbs from colour 50 to 61, two frames behind the one above.
void fadeTitlesIn(Machine& machine, const std::vector<Episode>& episodes, int shown) {
  Display& display = machine.display;
  // The ninth title (k = 8) reaches 61 at t = 77, so ending at 80 lets nine titles finish. A
  // larger kMostShown may need a later end.
  for (int t = 50; t <= 80; ++t) {
    for (int k = 0; k < shown; ++k) {
      display.setTextColour(std::clamp(t - 2 * k, 50, 61));
      display.moveTextCursor(kFirstTitleRow + k, kTitleColumn);
      display.printLine(episodes[k].title);
    }
    machine.waitForFrame();
  }
}

class Chooser {
 public:
  Chooser(Program& program, int shown) : program_(program), shown_(shown) {}

  int chosen() const { return chosen_; }

  void highlight(int colour) {
    // Titles start at row 15 and chosen_ at 1, hence the -1. The colour goes to the line chosen_
    // names now, so a line must be reset before chosen_ changes.
    recolourTextSpan(program_.machine.display, kFirstTitleRow - 1 + chosen_, kTitleColumn,
                     kHighlightLastColumn, colour);
  }

  // One pass per displayed frame until Enter or Esc.
  Outcome choose() {
    Machine& machine = program_.machine;
    for (;;) {
      pulse();
      machine.waitForFrame();
      const std::string key = machine.pollKey();
      // Arrow keys arrive as two characters, the second being the scan code: H is up and P is
      // down. A typed capital H has one character and is not taken for an arrow.
      const char arrow = key.size() == 2 ? key[1] : '\0';
      if (arrow == 'H') {
        move(-1);
      } else if (arrow == 'P') {
        move(+1);
      }
      if (key == "\r") {
        highlight(kMovedColour);
        acceptTones(program_);
        return Outcome::Play;
      }
      if (key == "\x1b") {
        highlight(kRestingColour);
        cancelTones(program_);
        return Outcome::Leave;
      }
    }
  }

 private:
  void pulse() {
    // The index runs 1, 2, 3, 4, 3, 2, 1, 0 and round again. Turning at 0 and 4 keeps it inside
    // the five colours.
    pulseIndex_ += pulseStep_;
    if (pulseIndex_ < 1 || pulseIndex_ > 3) pulseStep_ = -pulseStep_;
    highlight(kPulseColours[pulseIndex_]);
  }

  void move(int direction) {
    const int old = chosen_;
    highlight(kRestingColour);
    if (direction < 0 && chosen_ > 1) --chosen_;
    if (direction > 0 && chosen_ < shown_) ++chosen_;
    highlight(kMovedColour);
    if (chosen_ != old) highlightMovedTones(program_);
  }

  Program& program_;
  int shown_;
  int chosen_ = 1;
  int pulseIndex_ = 0;
  int pulseStep_ = 1;
};

}  // namespace

void runEpisodeSelection(Program& program) {
  Machine& machine = program.machine;
  // With every entry at the top level the screen is plain white, which hides the heading being
  // built and the picture being loaded until the fade-in.
  setAllPaletteEntries(machine, 63);
  const std::vector<Episode> episodes = readEpisodeList(machine.files);
  BlockStore heading(8001, 2);
  buildEpisodeHeading(machine.display, heading);
  loadPicture(machine, "START.PIC", 0);
  fadeInFromFile(machine, "start.pal", 1);
  slideHeadingIn(machine, heading);
  clearNamePanel(machine);
  const int shown = std::min(static_cast<int>(episodes.size()), kMostShown);
  fadeTitlesIn(machine, episodes, shown);
  Chooser chooser(program, shown);
  chooser.highlight(kFirstHighlight);
  const Outcome outcome = chooser.choose();
  fadeScreen(machine, -2);
  if (outcome != Outcome::Play) return;
  // With an empty list chosen() is still 1, so the index is checked here and a name of 12 blanks
  // is passed instead.
  const bool listed = chooser.chosen() <= static_cast<int>(episodes.size());
  // The chosen episode's level file becomes the current one and a new game runs.
  playLevel(program, {listed ? episodes[chooser.chosen() - 1].levelFile : std::string(kEpisodeFileWidth, ' '), 1});
}
