#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/common/host_pause.h"
#include "host/common/lag_limit.h"
#include "host/sdl/sdl_event_wait.h"
#include "host/sdl/sdl_input.h"
#include "host/sdl/sdl_speaker.h"
#include "host/sdl/sdl_window.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "formats/png/screenshot.h"
#include "platform/trace.h"

extern char** environ;

namespace {
using WallClock = std::chrono::steady_clock;

// After this many refreshes in which nothing was shown or typed and the
// speaker was silent, the host sleeps several refreshes at a time, and the
// game catches up the still refreshes when it wakes. Any event, and a play
// script's next event, ends the sleep at once.
constexpr int kQuietRefreshes = 35;
constexpr int kQuietSleepRefreshes = 6;
// With a gamepad plugged in SDL would poll it every millisecond while
// waiting for an event; the host looks this often instead.
constexpr VirtualTime kPadLook = kSecond / 250;
// Waiting on the window's own connection, the host looks at SDL's other
// sources (a gamepad plugged in, a signal) at least this often.
constexpr int kPumpRefreshes = 16;
// A window back from minimized or hidden is away until the window system
// shows it (an expose), or at most this long.
constexpr VirtualTime kExposeWait = kSecond / 2;
// The audio device is closed after this long without a tone (an open one
// wakes its thread at every block even when silent) and opened
// again for the next tone.
constexpr VirtualTime kSpeakerRest = kSecond;

// Text-mode writes also go to the terminal, in colour when it is one.
void echoToTerminal(std::string_view text, int colour, bool lineBreak) {
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};  // VGA order to ANSI order
  const std::string utf8 = Trace::cp437ToUtf8(text);
  if (isatty(STDOUT_FILENO)) {
    const int base = (colour & 8) ? 90 : 30;
    std::printf("\x1b[%dm%s\x1b[0m", base + kAnsi[colour & 7], utf8.c_str());
  } else {
    std::fputs(utf8.c_str(), stdout);
  }
  if (lineBreak) std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Ends SDL after every part of the host has let go of it.
struct SdlSession {
  SdlSession() = default;
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// Ties the window, the input and the speaker to the machine and holds
// virtual time to the wall clock.
class SdlHost final : public WindowHost {
 public:
  // With `shared` the host plays in that window and leaves SDL running;
  // otherwise it opens a window of its own.
  SdlHost(const WindowHostOptions& options, SdlWindow* shared)
      : startDir_(std::filesystem::current_path()), holdClosingScreen_(!options.scripted),
        pausesWhenAway_(options.pauseWhenAway && !options.scripted),
        gain_(static_cast<float>(options.volume) / 100.0f), voice_(options.speaker), bindings_(options.bindings),
        ownWindow_(shared ? nullptr : std::make_unique<SdlWindow>(options.scale, options.fullscreen, options.vsync)),
        window_(shared ? *shared : *ownWindow_) {
    if (!shared) sdl_.emplace();
  }

  bool open();

  void attach(Machine& machine) override { machine_ = &machine; }
  VirtualTime advance(VirtualTime now, VirtualTime target) override;
  // Input goes to the game at the moment it arrived.
  void deliverInput(Machine& machine) override {
    if (input_->hasPending() && machine.now() >= inputAt_) input_->deliver(machine);
  }
  bool runProgram(const std::string& path, const std::vector<std::string>& args) override;
  void finish(int status) override;
  bool showsScreen() const override { return true; }
  void textPrinted(std::string_view text, int colour, bool lineBreak) override {
    echoToTerminal(text, colour, lineBreak);
  }
  void soundQueued(const SoundEntry& entry) override { queueSound(entry); }
  std::string writeShot(const Display& display, const std::filesystem::path& file) override {
    return writeScreenshot(display, file);
  }

  void present() override { window_.present(*machine_); }

 private:
  VirtualTime wallTime() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now() - origin_).count();
  }
  void sleepUntil(VirtualTime t) const {
    std::this_thread::sleep_until(origin_ + std::chrono::nanoseconds(t));
  }
  bool waitForEventUntil(VirtualTime t);
  bool waitOnlyForEventUntil(VirtualTime t) const;
  void keepBehindWallClock(VirtualTime step);
  // The wall clock stood still for the game (a pause, an outside program, a
  // stall beyond the lag limit) for `gap`.
  void skipWallClock(std::chrono::nanoseconds gap);
  void showMarkedPicture(VirtualTime now);
  void onRefresh(VirtualTime at);
  void holdWhilePaused(VirtualTime at);
  void queueSound(const SoundEntry& entry);
  void restSpeaker(VirtualTime at);
  void pumpEvents();
  void noteWindowEvent(Uint8 event);
  void noteAway();
  void saveScreenshot();

  std::filesystem::path startDir_;
  bool holdClosingScreen_;  // a player (not a script) gets to read the credits
  bool pausesWhenAway_;
  float gain_;  // the speaker's
  SpeakerVoice voice_;
  InputBindings bindings_;
  bool closedByPlayer_ = false;
  Machine* machine_ = nullptr;
  WallClock::time_point origin_ = WallClock::now();
  VirtualTime nextRefresh_ = 0;  // the first refresh start after the time reached
  VirtualTime wallSeen_ = 0;     // the wall clock's time when last read
  VirtualTime soundUntil_ = 0;   // the end of the last tone queued
  VirtualTime inputAt_ = 0;      // when the input waiting for the game arrived
  int64_t shownMark_ = -1;       // the refresh whose marked picture was shown
  bool shownEarly_ = false;      // a marked picture was shown since the last refresh
  int quietRefreshes_ = 0;
  int unpumpedRefreshes_ = 0;

  HostPause pause_;
  bool hadFocus_ = false, focusLost_ = false, minimized_ = false, hidden_ = false;
  bool unexposed_ = false;           // back, but not yet shown again
  VirtualTime exposeDue_ = 0;        // the wall clock's time by which it counts as shown

  std::optional<SdlSession> sdl_;  // first in, last out; none in a shared window
  std::unique_ptr<SdlWindow> ownWindow_;
  SdlWindow& window_;
  std::unique_ptr<EventWait> events_;  // none where the window system is not X11
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SpeakerOutput> speaker_;
};

bool SdlHost::open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "frostopia2: no window: %s\n", SDL_GetError());
    return false;
  }
  input_ = std::make_unique<SdlInput>(bindings_);
  if (ownWindow_ && !window_.open()) return false;
  events_ = EventWait::open(window_.handle());
  window_.markExposed();
  speaker_ = std::make_unique<SpeakerOutput>(gain_, voice_);
  origin_ = WallClock::now();
  return true;
}

// ---- Time ---------------------------------------------------------------------

VirtualTime SdlHost::advance(VirtualTime now, VirtualTime target) {
  showMarkedPicture(now);
  VirtualTime at = now;
  while (at < target) {
    if (at >= nextRefresh_) nextRefresh_ = refreshStart(refreshAt(at) + 1);
    VirtualTime step = std::min(target, nextRefresh_);
    if (step > wallSeen_) keepBehindWallClock(step);
    if (input_->hasPending()) step = std::min(step, std::max(at, inputAt_));
    at = step;
    if (speaker_) speaker_->reached(at);
    if (at == nextRefresh_) {
      onRefresh(at);
      if (pause_.paused()) holdWhilePaused(at);
    }
    if (input_->hasPending() && at >= inputAt_) break;
  }
  return at;
}

// Virtual time never runs ahead of the wall clock. When it would, the host
// waits until the wall clock reaches `step` or input arrives (or, while all
// is quiet, until a few refreshes later), so a loop that only polls runs in
// short bursts and costs next to nothing.
void SdlHost::keepBehindWallClock(VirtualTime step) {
  VirtualTime wall = wallTime();
  if (step > wall && quietRefreshes_ >= kQuietRefreshes) {
    const VirtualTime until = std::min(refreshStart(refreshAt(nextRefresh_) + kQuietSleepRefreshes - 1),
                                       machine_->nextScriptTime());
    if (waitForEventUntil(until)) {
      quietRefreshes_ = 0;
      pumpEvents();
    }
    wall = wallTime();
  }
  while (step > wall && !input_->hasPending()) {
    if (waitForEventUntil(step)) pumpEvents();
    wall = wallTime();
  }
  if (const VirtualTime excess = lagBeyondLimit(wall, step); excess > 0) {
    skipWallClock(std::chrono::nanoseconds(excess));
    wall -= excess;
  }
  wallSeen_ = wall;
}

void SdlHost::skipWallClock(std::chrono::nanoseconds gap) {
  origin_ += gap;
  inputAt_ -= gap.count();
}

// Waits until the wall clock reaches `t` or an event comes (true). A
// picture due on the display's refresh on the way is presented then.
bool SdlHost::waitForEventUntil(VirtualTime t) {
  for (;;) {
    const auto due = window_.displayDue();
    if (due >= origin_ + std::chrono::nanoseconds(t)) return waitOnlyForEventUntil(t);
    if (waitOnlyForEventUntil(std::chrono::duration_cast<std::chrono::nanoseconds>(due - origin_).count())) {
      return true;
    }
    window_.presentIfDue();
  }
}

bool SdlHost::waitOnlyForEventUntil(VirtualTime t) const {
  constexpr VirtualTime kMillisecond = kSecond / 1000;
  for (;;) {
    const VirtualTime wait = t - wallTime();
    if (wait <= 0) return false;
    if (events_ && SDL_NumJoysticks() == 0) return events_->waitUntil(origin_ + std::chrono::nanoseconds(t));
    if (wait < kMillisecond) {
      sleepUntil(t);
      return false;
    }
    if (SDL_NumJoysticks() == 0) {
      if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait / kMillisecond)) == 1) return true;
      continue;
    }
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    sleepUntil(std::min(t, wallTime() + kPadLook));
  }
}

// The game marks the picture of the next refresh when it has finished a
// frame: it is shown then, not at that refresh's start.
void SdlHost::showMarkedPicture(VirtualTime now) {
  const int64_t marked = machine_->markedRefresh();
  if (marked == shownMark_ || marked != refreshAt(now)) return;
  shownMark_ = marked;
  const VirtualTime showAt = refreshStart(marked + 1);
  shownEarly_ = window_.refresh(*machine_, showAt, wallSeen_ - now > kSecond / kRefreshRate) || shownEarly_;
}

void SdlHost::onRefresh(VirtualTime at) {
  if (!events_ || SDL_NumJoysticks() > 0 || ++unpumpedRefreshes_ >= kPumpRefreshes || events_->eventWaiting()) {
    unpumpedRefreshes_ = 0;
    pumpEvents();
  }
  window_.presentIfDue();  // when catching up, nothing waits on the way
  const bool shown = window_.refresh(*machine_, at, wallSeen_ - at > kSecond / kRefreshRate) || shownEarly_;
  shownEarly_ = false;
  const bool active = shown || input_->hasPending() || at < soundUntil_;
  quietRefreshes_ = active ? 0 : std::min(quietRefreshes_ + 1, kQuietRefreshes);
  restSpeaker(at);
}

// ---- Sound --------------------------------------------------------------------

void SdlHost::queueSound(const SoundEntry& entry) {
  if (entry.hz == 0 && !speaker_) return;  // silence it is already
  if (!speaker_) {
    speaker_ = std::make_unique<SpeakerOutput>(gain_, voice_);
    speaker_->reached(machine_->now());
  }
  speaker_->queued(entry);
  if (entry.hz != 0) soundUntil_ = std::max(soundUntil_, soundTickStart(entry.endTick()));
}

void SdlHost::restSpeaker(VirtualTime at) {
  if (speaker_ && speaker_->hasDevice() && at > soundUntil_ + kSpeakerRest) speaker_.reset();
}

// While the window is away the clock stands still, as it does for an outside
// program, and the speaker is silent; window events still come. The window
// shows the screen where the game stands, even if catching up skipped it.
void SdlHost::holdWhilePaused(VirtualTime at) {
  window_.refresh(*machine_, at, false);
  if (speaker_) speaker_->hold(true);
  const auto started = WallClock::now();
  while (pause_.paused()) {
    waitForEventUntil(wallTime() + (unexposed_ ? kExposeWait / 10 : kSecond));
    pumpEvents();
    if (unexposed_ && wallTime() >= exposeDue_) {
      unexposed_ = false;
      noteAway();
    }
    window_.presentIfExposed(*machine_);
  }
  skipWallClock(WallClock::now() - started);
  if (speaker_) speaker_->hold(false);
}

bool SdlHost::runProgram(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto started = WallClock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The window stays alive meanwhile; its input is not the game's.
  bool closed = false;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      closed = closed || e.type == SDL_QUIT ||
               (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
    }
    SDL_Delay(20);
  }
  skipWallClock(WallClock::now() - started);  // the clock stood still
  if (closed) {
    closedByPlayer_ = true;
    throw ProgramExit{exit_status::kOk};
  }
  window_.markExposed();
  return true;
}

// The credits end the program in the text mode: keep them in the window until
// a key, a click on close, or half a minute.
void SdlHost::finish(int status) {
  std::fflush(stdout);
  if (!holdClosingScreen_ || closedByPlayer_ || status != exit_status::kOk || !machine_ ||
      machine_->display.mode() != ScreenMode::Text) {
    return;
  }
  window_.present(*machine_);
  window_.presentWaiting();
  const auto until = WallClock::now() + std::chrono::seconds(30);
  SDL_Event e;
  while (WallClock::now() < until) {
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      return;
    }
    if (e.type == SDL_WINDOWEVENT) {
      window_.markExposed();
      window_.present(*machine_);
      window_.presentWaiting();
    }
  }
}

// ---- Events -------------------------------------------------------------------

void SdlHost::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closedByPlayer_ = true;
      throw ProgramExit{exit_status::kOk};
    }
    if (e.type == SDL_WINDOWEVENT) {
      noteWindowEvent(e.window.event);
      continue;
    }
    if (!input_->hasPending()) inputAt_ = wallTime();
    switch (input_->take(e)) {
      case WindowCommand::ToggleFullscreen:
        window_.toggleFullscreen();
        break;
      case WindowCommand::Screenshot:
        saveScreenshot();
        break;
      case WindowCommand::Pause:
        pause_.set(HostPause::Reason::Player, !pause_.holds(HostPause::Reason::Player));
        window_.showPaused(pause_.holds(HostPause::Reason::Player));
        input_->ignorePresses(pause_.holds(HostPause::Reason::Player));
        break;
      case WindowCommand::None:
        break;
    }
  }
}

// Whether the window is away: minimized or hidden (and, once back, until the
// window system has shown it again), or without the keyboard focus it had.
void SdlHost::noteWindowEvent(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = unexposed_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      exposeDue_ = wallTime() + kExposeWait;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = unexposed_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      exposeDue_ = wallTime() + kExposeWait;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      unexposed_ = minimized_ || hidden_;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      hadFocus_ = true;
      focusLost_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost_ = hadFocus_;
      break;
    default:
      break;
  }
  noteAway();
  window_.markExposed();
}

void SdlHost::noteAway() {
  if (pausesWhenAway_) pause_.set(HostPause::Reason::Away, minimized_ || hidden_ || focusLost_ || unexposed_);
}

void SdlHost::saveScreenshot() {
  for (int n = 1; n < 10000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "frostopia2-%04d.png", n);
    const std::filesystem::path file = startDir_ / name;
    if (std::filesystem::exists(file)) continue;
    if (const std::string failure = writeScreenshot(machine_->display, file); failure.empty()) {
      std::fprintf(stderr, "frostopia2: screenshot written to %s\n", file.c_str());
    } else {
      std::fprintf(stderr, "frostopia2: %s\n", failure.c_str());
    }
    return;
  }
}
}  // namespace

std::unique_ptr<WindowHost> makeSdlHost(const WindowHostOptions& options) {
  auto host = std::make_unique<SdlHost>(options, nullptr);
  if (!host->open()) return nullptr;
  return host;
}

std::unique_ptr<WindowHost> makeSdlHostIn(SdlWindow& window, const WindowHostOptions& options) {
  auto host = std::make_unique<SdlHost>(options, &window);
  if (!host->open()) return nullptr;
  return host;
}
