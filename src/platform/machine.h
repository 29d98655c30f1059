#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/play_script.h"
#include "platform/single.h"
#include "platform/sound_queue.h"
#include "platform/trace.h"
#include "platform/virtual_time.h"

// The machine the game runs on: display, speaker, keyboard, clock and files,
// all on one virtual clock. The game calls only this (and what it holds).
class Machine {
  VirtualTime now_ = 0;  // first, so the trace can refer to it

 public:
  Machine(Host& host, std::filesystem::path gameDir);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  VirtualTime now() const { return now_; }

  Trace trace;
  Display display;
  Keyboard keyboard;
  SoundQueue sound;
  Files files;

  // Input from a play script, and a recorder of every key event.
  void setScript(std::vector<ScriptEvent> events);
  // When the play script's next event comes (never: the largest time).
  VirtualTime nextScriptTime() const;
  ScriptRecorder* recorder = nullptr;
  // Seconds since midnight at virtual time 0.
  double dayStart = 43200.0;

  // Key events from a host (stamped now). Recorded when recording.
  void pressKey(const Key& key);
  void releaseKey(const Key& key);

  // Retrace waits (the 70 Hz refresh).
  void waitForVerticalRetrace();
  // Returns at once (a blanking interval comes after every scan line). A
  // loop that calls it on its own, as the game loop does, marks the moment
  // whose screen a window should show at the next refresh (see frameToShow).
  void waitForBlanking();
  // The retrace wait; the blanking that follows it at once marks nothing.
  void waitForFrame() { waitForVerticalRetrace(); }

  // The frame buffer a window shows at the refresh that starts at `at`: the
  // screen as the last waitForBlanking found it, when that came after the
  // refresh before, and otherwise the screen as it is. The game loop draws
  // its enemies after its retrace wait and erases them before the next one,
  // so a refresh sees them only in the picture of that moment.
  const std::array<uint8_t, Display::kWidth * Display::kHeight>& frameToShow(VirtualTime at) const;
  // The refresh under way when waitForBlanking last marked a picture: that
  // picture is the next refresh's.
  int64_t markedRefresh() const { return blankingRefresh_; }

  // Keyboard, clock and program services.
  std::string pollKey();
  // pollKey for text entry (names, numbers, codes): a key the player bound to
  // a game key gives the character it types.
  std::string pollTypedKey();
  uint8_t readScanCode();
  Single secondsSinceMidnight();
  // Seconds from `start`, an earlier secondsSinceMidnight, to now (one more
  // reading of the clock), across midnight.
  double secondsSince(double start);
  void sleepSeconds(int seconds);
  Single inputNumber(std::string_view prompt);
  void runExternalProgram(std::string_view name);
  Single randomReal();
  [[noreturn]] void exitProgram(int status = 0);

  // Lets virtual time run to `target`; returns early (false) when `interrupt`
  // holds after input arrived. Used by every wait.
  bool runUntil(VirtualTime target, const std::function<bool()>& interrupt = {});

  // The host's program directory (where frostopia2-setup lives).
  std::filesystem::path programDir;

  Host& host() { return host_; }

  // What the game can see of the machine apart from the screen and the play
  // script: the clock and retrace count, the keyboard, the sound queue and the
  // random numbers. The level solver takes a run back to an earlier moment.
  struct Moment {
    VirtualTime now = 0;
    int64_t lastRetrace = -1;
    Keyboard keyboard;
    SoundQueue::Contents sound;
    uint32_t randomState = 0;
  };
  Moment moment() const { return {now_, lastRetrace_, keyboard, sound.contents(), randomState_}; }
  void returnTo(const Moment& moment);

 private:
  void observe();                // the fixed step of a call that reads the outside world
  void applyScript(VirtualTime upTo);
  Host& host_;
  int64_t lastRetrace_ = -1;     // refresh index at which the last retrace wait returned
  std::array<uint8_t, Display::kWidth * Display::kHeight> blankingFrame_{};
  int64_t blankingRefresh_ = -2;  // refresh under way when blankingFrame_ was taken
  std::vector<ScriptEvent> script_;
  size_t scriptNext_ = 0;
  uint32_t randomState_ = 327680;
};
