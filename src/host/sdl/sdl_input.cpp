/*
 * Turns SDL's keyboard and gamepad events into key presses and releases for the game, queued in
 * pending_ until the host delivers them. take() sorts the events. handleKey() picks out the
 * window's own commands before it translates a key, and files the result under the scancode for
 * the release. handleButton() asks the player's bindings first and falls back on a fixed table.
 */
#include "host/sdl/sdl_input.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/machine.h"

namespace {
// The character a US keyboard types with Shift held.
char shifted(char c) {
  // The two strings pair up by position and must stay equally long: '-' is at index 10, and so is
  // '_'.
  static constexpr std::string_view kPlain = "1234567890-=[];'`\\,./";
  static constexpr std::string_view kShifted = "!@#$%^&*()_+{}:\"~|<>?";
  const size_t i = kPlain.find(c);
  return i == std::string_view::npos ? c : kShifted[i];
}

// The game's key for a key of the player's keyboard, if the game has it.
std::optional<Key> gameKey(const SDL_Keysym& sym) {
  switch (sym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keyByName("Enter");
    case SDLK_ESCAPE:
      return keyByName("Esc");
    case SDLK_BACKSPACE:
      return keyByName("Backspace");
    case SDLK_TAB:
      return keyByName("Tab");
    case SDLK_SPACE:
      return keyByName("Space");
    case SDLK_UP:
      return keyByName("Up");
    case SDLK_DOWN:
      return keyByName("Down");
    case SDLK_LEFT:
      return keyByName("Left");
    case SDLK_RIGHT:
      return keyByName("Right");
    default:
      break;
  }
  // What is left must be printable ASCII. SDL's codes for function keys and the like lie far above
  // 127, and the cast to char below would garble them.
  if (sym.sym <= 32 || sym.sym >= 127) return std::nullopt;
  char c = static_cast<char>(sym.sym);
  const bool shift = (sym.mod & KMOD_SHIFT) != 0;
  if (std::isalpha(static_cast<unsigned char>(c))) {
    // Shift and Caps Lock cancel out: either alone makes 'a' into 'A', both together leave 'a'.
    if (shift != ((sym.mod & KMOD_CAPS) != 0)) c = static_cast<char>(std::toupper(c));
  } else if (shift) {
    c = shifted(c);
  }
  return keyByName(std::string(1, c));
}

// The game's key for a gamepad button, unless the player's settings bind it.
std::optional<Key> padKey(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return keyByName("Up");
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return keyByName("Down");
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return keyByName("Left");
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return keyByName("Right");
    case SDL_CONTROLLER_BUTTON_A:
      return keyByName("Enter");
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return keyByName("Esc");
    default:
      return std::nullopt;
  }
}
}  // namespace

SdlInput::SdlInput(InputBindings bindings) : bindings_(std::move(bindings)) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepads is fine
}

// Closing pads needs SDL still running, so this object has to go before SDL_Quit.
SdlInput::~SdlInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

WindowCommand SdlInput::take(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return handleKey(e.key);
    case SDL_CONTROLLERDEVICEADDED:
      // SDL also reports the pads present at the start as added, so no separate search is needed.
      // A pad sends button events only while open.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return handleButton(e.cbutton);
    default:
      break;
  }
  return WindowCommand::None;
}

WindowCommand SdlInput::handleKey(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  const SDL_Keysym& sym = e.keysym;
  // Repeats are left out, or holding F11 would flip the window back and forth.
  if (down && !e.repeat) {
    if (sym.sym == SDLK_F11 || (sym.sym == SDLK_RETURN && (sym.mod & KMOD_ALT))) {
      return WindowCommand::ToggleFullscreen;
    }
    if (sym.sym == SDLK_F12) return WindowCommand::Screenshot;
    if (sym.sym == SDLK_PAUSE) return WindowCommand::Pause;
  }
  if (down && (sym.mod & KMOD_ALT)) return WindowCommand::None;  // the desktop's, not the game's
  // Comes after the window's commands, so the Pause key can still end the pause.
  if (down && ignoringPresses_) return WindowCommand::None;
  if (down) {
    // A repeat keeps the key of the first press, whatever Shift does meanwhile.
    auto held = keysDown_.find(sym.scancode);
    std::optional<Key> key =
        held != keysDown_.end() ? std::optional<Key>(held->second) : gameKey(sym);
    if (!key) return WindowCommand::None;
    key = bindings_.bound(*key);
    keysDown_[sym.scancode] = *key;
    pending_.add(true, *key);
  } else if (auto held = keysDown_.find(sym.scancode); held != keysDown_.end()) {
    pending_.add(false, held->second);
    keysDown_.erase(held);
  }
  return WindowCommand::None;
}

WindowCommand SdlInput::handleButton(const SDL_ControllerButtonEvent& e) {
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  const auto button = static_cast<SDL_GameControllerButton>(e.button);
  const char* name = SDL_GameControllerGetStringForButton(button);
  std::optional<Key> key = name ? bindings_.padKey(name) : std::nullopt;
  // Back pauses only when the player has not bound it to a key.
  if (!key && button == SDL_CONTROLLER_BUTTON_BACK) {
    return down ? WindowCommand::Pause : WindowCommand::None;
  }
  if (!key) key = padKey(e.button);
  // Releases pass even during a pause, so a button held when it began does not leave its key down
  // in the game.
  if (key && !(down && ignoringPresses_)) pending_.add(down, *key);
  return WindowCommand::None;
}
