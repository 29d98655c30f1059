#pragma once

#include <memory>

#include "formats/player_settings.h"
#include "platform/host.h"

class SdlWindow;

// The window host: the screen in a window, the speaker as audio, the keyboard
// and gamepad as input, virtual time held to the wall clock.
class WindowHost : public Host {
 public:
  // Draws the machine's screen into the window now (what a refresh does when
  // the screen changed).
  virtual void present() = 0;
};

// What the window host is asked to do.
struct WindowHostOptions {
  int scale = 3;
  bool fullscreen = false;
  bool scripted = false;       // input from a play script: never pauses, no held closing screen
  bool pauseWhenAway = true;   // the clock stands still while the window is away
  int volume = 100;            // the speaker's loudness: 0 (silent) to 100
  SpeakerVoice speaker = SpeakerVoice::Clean;
  bool vsync = false;          // pictures on the display's refresh, where SDL can
  InputBindings bindings;
};

// Opens the window; nullptr (with the reason on standard error) when it cannot.
std::unique_ptr<WindowHost> makeSdlHost(const WindowHostOptions& options);

// A window host that plays in a window already open (the level editor's):
// SDL and the window stay open when the host goes. Nullptr when its input
// or sound cannot start.
std::unique_ptr<WindowHost> makeSdlHostIn(SdlWindow& window, const WindowHostOptions& options);
