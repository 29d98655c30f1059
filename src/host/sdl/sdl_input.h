#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "host/common/pending_keys.h"
#include "formats/player_settings.h"
#include "platform/keyboard.h"

class Machine;

// What a key of the player's means to the window rather than to the game.
enum class WindowCommand { None, ToggleFullscreen, Screenshot, Pause };

// The keyboard and the gamepads: SDL's events as the game's key presses and
// releases (with the player's bindings), held until the host hands them to
// the machine.
class SdlInput {
 public:
  explicit SdlInput(InputBindings bindings);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Takes a keyboard or gamepad event; other events are left alone.
  WindowCommand take(const SDL_Event& e);
  bool hasPending() const { return !pending_.empty(); }
  void deliver(Machine& machine) { pending_.deliver(machine); }
  // While the player has paused, presses (and repeats) are not the game's;
  // releases still are, and the window's own keys still work.
  void ignorePresses(bool ignore) { ignoringPresses_ = ignore; }

 private:
  WindowCommand handleKey(const SDL_KeyboardEvent& e);
  WindowCommand handleButton(const SDL_ControllerButtonEvent& e);

  InputBindings bindings_;
  bool ignoringPresses_ = false;
  PendingKeys pending_;
  std::unordered_map<int, Key> keysDown_;  // by SDL scancode, for the release
  std::vector<SDL_GameController*> pads_;
};
