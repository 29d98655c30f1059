// The window host's gamepad, driven through SDL's virtual joystick: each
// button as the game's key, the Back button as the pause, and the player's
// pad.BUTTON bindings over them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/player_settings.h"
#include "host/sdl/sdl_input.h"
#include "support/test_host.h"

namespace {

// SDL with one virtual gamepad, its events fed to an SdlInput.
class VirtualPad {
 public:
  explicit VirtualPad(const std::string& settings) {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual one
    ok_ = SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
    if (!ok_) return;
    std::vector<SettingsProblem> problems;
    input_ = std::make_unique<SdlInput>(parseSettings(settings, problems).bindings);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    ok_ = joystick_ != nullptr && SDL_IsGameController(index);
    pump();  // the pad arrives
  }
  ~VirtualPad() {
    input_.reset();
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_Quit();
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return ok_; }

  // Presses or lets go of a button; what it meant to the window.
  std::vector<WindowCommand> set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    return pump();
  }
  void deliver(Machine& machine) { input_->deliver(machine); }
  void ignorePresses(bool ignore) { input_->ignorePresses(ignore); }

 private:
  std::vector<WindowCommand> pump() {
    std::vector<WindowCommand> commands;
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (const WindowCommand c = input_->take(e); c != WindowCommand::None) commands.push_back(c);
    }
    return commands;
  }

  bool ok_ = false;
  std::unique_ptr<SdlInput> input_;
  SDL_Joystick* joystick_ = nullptr;
};

struct ButtonCase {
  SDL_GameControllerButton button;
  std::string settings;
  std::string typed;  // what the game reads from the buffer
  int make;           // and from the scan-code register
};

TEST(SdlGamepad, ButtonsAreTheGamesKeysAndTheSettingsBindThem) {
  const std::string up{'\0', 'H'};
  const std::vector<ButtonCase> cases = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "", up, 72},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "", {'\0', 'P'}, 80},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "", {'\0', 'K'}, 75},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "", {'\0', 'M'}, 77},
      {SDL_CONTROLLER_BUTTON_A, "", "\r", 0x1C},
      {SDL_CONTROLLER_BUTTON_B, "", "\x1b", 0x01},
      {SDL_CONTROLLER_BUTTON_START, "", "\x1b", 0x01},
      {SDL_CONTROLLER_BUTTON_X, "", "", 0},  // no key of the game's
      {SDL_CONTROLLER_BUTTON_X, "pad.x = Up", up, 72},
      {SDL_CONTROLLER_BUTTON_A, "pad.A = esc", "\x1b", 0x01},  // a binding wins
      {SDL_CONTROLLER_BUTTON_BACK, "pad.back = Enter", "\r", 0x1C},
  };
  for (const ButtonCase& c : cases) {
    const std::string what = std::string(SDL_GameControllerGetStringForButton(c.button)) + " " + c.settings;
    VirtualPad pad(c.settings);
    if (!pad.ok()) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    TestMachine m;
    EXPECT_TRUE(pad.set(c.button, true).empty()) << what;
    pad.deliver(m.machine);
    EXPECT_EQ(m.machine.keyboard.scanCode(), c.make) << what;
    EXPECT_TRUE(pad.set(c.button, false).empty()) << what;
    pad.deliver(m.machine);
    EXPECT_EQ(m.machine.keyboard.scanCode(), c.make ? c.make + 128 : 0) << what;
    EXPECT_EQ(m.machine.pollKey(), c.typed) << what;
  }
}

// Back pauses, and Back goes on; while paused the other buttons' presses
// are not the game's, but a release of a button held from before still is.
TEST(SdlGamepad, BackPausesAndGoesOnAndThePausedPadTypesNothing) {
  VirtualPad pad("");
  if (!pad.ok()) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
  TestMachine m;
  const std::vector<WindowCommand> pause = {WindowCommand::Pause};
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.deliver(m.machine);
  EXPECT_EQ(pad.set(SDL_CONTROLLER_BUTTON_BACK, true), pause);
  EXPECT_TRUE(pad.set(SDL_CONTROLLER_BUTTON_BACK, false).empty());
  pad.ignorePresses(true);
  pad.set(SDL_CONTROLLER_BUTTON_A, true);
  pad.set(SDL_CONTROLLER_BUTTON_A, false);
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_EQ(pad.set(SDL_CONTROLLER_BUTTON_BACK, true), pause);
  pad.ignorePresses(false);
  pad.deliver(m.machine);
  EXPECT_EQ(m.machine.keyboard.presses(), 1u);  // only the right before the pause
  EXPECT_EQ(m.machine.keyboard.scanCode(), 77 + 128);
  EXPECT_EQ(m.machine.pollKey(), std::string({'\0', 'M'}));
  EXPECT_EQ(m.machine.pollKey(), "");
}

}  // namespace
