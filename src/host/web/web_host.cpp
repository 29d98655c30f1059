#include "host/web/web_host.h"

#include <algorithm>
#include <cstdio>

#include "host/common/changed_area.h"
#include "host/common/lag_limit.h"
#include "host/common/time_limit.h"
#include "host/web/web_canvas.h"
#include "host/web/web_page.h"
#include "host/web/web_storage.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/vga_palette.h"
#include "formats/sound_config_file.h"

namespace {
// A fast run lets the page draw and breathe this often (page milliseconds).
constexpr double kFastSliceMs = 50;
// While the game is paused or the sound choice is open, it looks this often.
constexpr double kStandStillMs = 50;
// After this many refreshes in which nothing was shown or typed and the
// speaker was silent, the page rests several refreshes at a time (woken at
// once by a key), and the game catches up when it wakes.
constexpr int kQuietRefreshes = 35;
constexpr int kQuietRestRefreshes = 6;
// While catching up the screen is shown only once it is current, or when it
// was last shown this long ago.
constexpr double kStaleMs = 50;

double milliseconds(VirtualTime t) { return static_cast<double>(t) / (kSecond / 1000); }
}  // namespace

WebHost::WebHost(const WebRun& run, BrowserStorage& storage)
    : run_(run), storage_(storage), originMs_(page::now()),
      lastYieldMs_(originMs_) {}

void WebHost::attach(Machine& machine) { machine_ = &machine; }

void WebHost::soundQueued(const SoundEntry& entry) {
  if (!run_.fast) speaker_.queued(entry, machine_->now());
}

VirtualTime WebHost::pageTime() {
  pageSeenMs_ = page::now();
  return static_cast<VirtualTime>((pageSeenMs_ - originMs_) * (kSecond / 1000));
}

VirtualTime WebHost::pageTimeSeen() const {
  return static_cast<VirtualTime>((pageSeenMs_ - originMs_) * (kSecond / 1000));
}

// ---- Time -------------------------------------------------------------------

VirtualTime WebHost::advance(VirtualTime now, VirtualTime target) {
  if (run_.fast) {
    const VirtualTime at = advanceWithin(now, target, run_.limit);
    if (refreshAt(at) != refreshAt(now) && page::now() - lastYieldMs_ > kFastSliceMs) {
      show(at);
      storage_.keep();
      page::sleep(0);
      lastYieldMs_ = page::now();
    }
    return at;
  }
  // The page's clock is read again only once virtual time passes what it
  // showed last: a loop that polls in small steps reads it once a refresh.
  VirtualTime at = now;
  while (at < target && pending_.empty()) {
    if (at >= nextRefresh_) nextRefresh_ = refreshStart(refreshAt(at) + 1);
    const VirtualTime step = std::min(target, nextRefresh_);
    if (step > pageTimeSeen()) waitForPageClock(step, nextRefresh_);
    at = step;
    if (at == nextRefresh_) refreshed(at);
  }
  return at;
}

// Virtual time never runs ahead of the page's clock. When it would, the page
// runs until its clock reaches the next refresh (or a few later while all is
// quiet), so a loop that only polls costs next to nothing.
void WebHost::waitForPageClock(VirtualTime step, VirtualTime boundary) {
  const VirtualTime now = pageTime();
  if (now >= step) {
    originMs_ += milliseconds(lagBeyondLimit(now, step));
    return;
  }
  if (quietRefreshes_ >= kQuietRefreshes) {
    const VirtualTime until = refreshStart(refreshAt(boundary) + kQuietRestRefreshes - 1);
    if (page::rest(milliseconds(until - now))) quietRefreshes_ = 0;
    if (pageTime() >= step) return;
  }
  page::sleep(milliseconds(boundary - pageTime()));
}

void WebHost::refreshed(VirtualTime at) {
  takeKeys();
  if (page::paused()) standStillWhilePaused();
  speaker_.reached(at);
  const bool shown = show(at, pageTime() - at > kSecond / kRefreshRate);
  const bool active = shown || !pending_.empty() || speaker_.sounding(at);
  quietRefreshes_ = active ? 0 : std::min(quietRefreshes_ + 1, kQuietRefreshes);
  storage_.keep();
}

// While the game is paused nothing moves: the clock stands still and the
// speaker is silent, and the game goes on where it stood.
void WebHost::standStillWhilePaused() {
  const double started = page::now();
  storage_.keep();
  while (page::paused()) page::rest(kStandStillMs);  // the pause's end wakes it
  originMs_ += page::now() - started;
}

// ---- The screen ---------------------------------------------------------------

bool WebHost::show(VirtualTime at, bool catchingUp) {
  if (catchingUp && page::now() - shownMs_ < kStaleMs) return false;  // shown once current
  const bool lit = blinkLitAt(at);
  const auto& frame = machine_->frameToShow(at);
  if (shownOnce_ && shown_.sameAs(machine_->display, frame, lit)) return false;
  const RefreshPicture picture = refreshPicture(*machine_, at, textPixels_);
  for (size_t i = 0; i < picture.colourCount; ++i) {
    const PaletteColour& c = picture.colours[i];
    colours_[i] = canvasColour(eightBitLevel(c.red), eightBitLevel(c.green), eightBitLevel(c.blue));
  }
  canvasPixels(picture.pixels, static_cast<size_t>(picture.width) * picture.height, colours_,
               canvasPixels_);
  // Only the part that changed goes to the canvas.
  PictureArea area{0, 0, picture.width, picture.height};
  if (shownOnce_ && shownPixels_.size() == canvasPixels_.size() && shownWidth_ == picture.width) {
    area = changedArea(shownPixels_.data(), canvasPixels_.data(), picture.width, picture.height);
  }
  shown_.take(machine_->display, frame, lit);
  shownOnce_ = true;
  if (area.width == 0) return false;
  page::show(canvasPixels_.data(), picture.width, picture.height, area);
  canvasPixels_.swap(shownPixels_);
  shownWidth_ = picture.width;
  shownMs_ = page::now();
  return true;
}

// ---- Input ------------------------------------------------------------------------

void WebHost::takeKeys() {
  while (const std::optional<page::KeyEvent> event = page::nextKey()) {
    if (const std::optional<Key> key = keyByName(event->name)) pending_.add(event->press, *key);
  }
}

// ---- The sound set-up and the end -----------------------------------------------------

bool WebHost::runProgram(const std::string&, const std::vector<std::string>& args) {
  // As the headless host: a fast run answers nothing, and the game ends.
  if (run_.fast) return true;
  const std::filesystem::path dir =
      args.size() == 2 && args[0] == "--dir" ? std::filesystem::path(args[1]) : machine_->files.dir();
  const double started = page::now();
  show(machine_->now());
  page::askSoundChoice();
  while (page::soundChoice() < 0) page::sleep(kStandStillMs);
  originMs_ += page::now() - started;  // the clock stood still
  while (page::nextKey()) {
  }  // the keys of the choice are not the game's
  const std::string failure =
      writeSoundConfig(dir, soundModeOf(page::soundChoice() == 1 ? SoundChoice::Speaker
                                                                  : SoundChoice::Silent));
  if (!failure.empty()) std::fprintf(stderr, "frostopia2: %s\n", failure.c_str());
  storage_.keep();
  return true;
}

void WebHost::finish(int) {
  if (machine_) {
    shownOnce_ = false;
    show(machine_->now());
  }
  storage_.keep();
}
