#pragma once

#include <memory>

#include "platform/host.h"

struct CommandLine;

// The window host: the screen in a window, the speaker as audio, the keyboard
// and gamepad as input, virtual time held to the wall clock.
class WindowHost : public Host {
 public:
  // Draws the machine's screen into the window now (what each refresh does).
  virtual void present() = 0;
  // Only the palette lookup into the window's texture (present() scales it).
  virtual void updateTexture() = 0;
};

// Opens the window; nullptr (with the reason on standard error) when it cannot.
std::unique_ptr<WindowHost> makeSdlHost(const CommandLine& line);
