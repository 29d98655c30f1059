#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/common/pending_keys.h"
#include "host/common/screen_picture.h"
#include "host/web/web_speaker.h"
#include "platform/host.h"
#include "platform/keyboard.h"

class BrowserStorage;

// How the page runs the game.
struct WebRun {
  bool fast = false;      // virtual time as fast as the page allows, as the headless host
  VirtualTime limit = 3600 * kSecond;  // a fast run ends here
};

// The browser host: the screen on the page's canvas, the speaker through Web
// Audio, the page's keyboard, virtual time held behind the page's clock, and
// the files the game writes kept in the browser's storage. Every wait lets
// the page run.
class WebHost final : public Host {
 public:
  WebHost(const WebRun& run, BrowserStorage& storage);

  void attach(Machine& machine) override;
  VirtualTime advance(VirtualTime now, VirtualTime target) override;
  void deliverInput(Machine& machine) override { pending_.deliver(machine); }
  // The sound set-up is the choice on the page.
  bool runProgram(const std::string& path, const std::vector<std::string>& args) override;
  void finish(int status) override;
  bool showsScreen() const override { return true; }
  void soundQueued(const SoundEntry& entry) override;
  std::string writeShot(const Display& display, const std::filesystem::path& file) override;

 private:
  VirtualTime pageTime();  // read now
  VirtualTime pageTimeSeen() const;  // when last read
  void waitForPageClock(VirtualTime step, VirtualTime boundary);
  void refreshed(VirtualTime at);
  void takeKeys();
  void standStillWhilePaused();
  // Shows the screen if it changed; true when it did.
  bool show(VirtualTime at, bool catchingUp = false);

  WebRun run_;
  BrowserStorage& storage_;
  Machine* machine_ = nullptr;
  double originMs_;       // the page's clock at virtual time 0
  double pageSeenMs_ = 0; // the page's clock when last read
  VirtualTime nextRefresh_ = 0;  // the first refresh start after the time reached
  double lastYieldMs_;    // a fast run last let the page run then
  WebSpeaker speaker_;
  ShownScreen shown_;
  bool shownOnce_ = false;
  double shownMs_ = 0;    // the page's clock when the screen was last shown
  int quietRefreshes_ = 0;
  std::vector<uint8_t> textPixels_;
  std::array<uint32_t, 256> colours_{};
  std::vector<uint32_t> canvasPixels_;
  std::vector<uint32_t> shownPixels_;  // what the canvas shows
  int shownWidth_ = 0;
  PendingKeys pending_;
};
