// The window host's quiet sleep on a still screen costs no time: a play
// script's key, a key of the keyboard and a gamepad button that come while it
// sleeps reach the game at the moment they come, as they would awake, and the
// play script's key in the same frame as headless.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "host/sdl/sdl_host.h"
#include "platform/machine.h"
#include "platform/play_script.h"
#include "support/test_host.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr VirtualTime kRefresh = kSecond / kRefreshRate;
// The screen is still from the start: the host sleeps several refreshes at a
// time after half a second, so this falls in a quiet sleep.
constexpr VirtualTime kKeyAt = 1'294'500'000;
constexpr VirtualTime kEnd = 1'600'000'000;

// When the game saw the first key: its clock, and the wall clock from the
// run's start.
struct Seen {
  VirtualTime at = -1;
  VirtualTime wallAt = -1;
};

// A still screen (graphics: no cursor blinks) that polls the keyboard once
// a refresh, as a menu does.
Seen pollStillScreen(Machine& machine, Clock::time_point start) {
  machine.display.enterGraphicsMode();
  Seen seen;
  while (machine.now() < kEnd) {
    if (!machine.pollKey().empty() && seen.at < 0) {
      seen.at = machine.now();
      seen.wallAt = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    }
    machine.waitForFrame();
  }
  return seen;
}

std::vector<ScriptEvent> upAt(VirtualTime t) {
  const Key up = *gameKeyByName("Up");
  return {{t, ScriptEvent::Kind::Press, up, {}}, {t + kRefresh, ScriptEvent::Kind::Release, up, {}}};
}

// The window on SDL's dummy video and audio drivers, the still screen polled
// in it. `prepare` runs once SDL is up, `during` on a thread of its own from
// the run's start, `after` before SDL ends.
Seen runInWindow(bool scripted, const std::function<void()>& prepare,
                 const std::function<void(Clock::time_point)>& during,
                 const std::function<void()>& after = {}) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  // The dummy window never has the keyboard focus, without which SDL drops a
  // gamepad's presses.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  WindowHostOptions options;
  options.scale = 1;
  options.scripted = scripted;
  options.pauseWhenAway = false;
  const Clock::time_point start = Clock::now();
  std::unique_ptr<WindowHost> host = makeSdlHost(options);
  if (!host) return {};
  Machine machine(*host, std::filesystem::temp_directory_path());
  if (scripted) machine.setScript(upAt(kKeyAt));
  if (prepare) prepare();
  std::thread other(during ? during : [](Clock::time_point) {}, start);
  const Seen seen = pollStillScreen(machine, start);
  other.join();
  if (after) after();
  return seen;
}

void sleepUntil(Clock::time_point start, VirtualTime t) {
  std::this_thread::sleep_until(start + std::chrono::nanoseconds(t));
}

TEST(SdlQuietSleep, APlayScriptsKeyIsSeenInItsFrameAndOnTime) {
  TestMachine reference;  // time runs free, as headless
  reference.machine.setScript(upAt(kKeyAt));
  const Seen expected = pollStillScreen(reference.machine, Clock::now());
  ASSERT_GE(expected.at, kKeyAt);

  const Seen seen = runInWindow(true, {}, {});
  ASSERT_GE(seen.at, 0) << "no window";
  EXPECT_EQ(seen.at, expected.at);
  // Seen when the wall clock got there, not after the sleep caught up.
  EXPECT_LT(seen.wallAt - seen.at, 3 * kRefresh);
}

TEST(SdlQuietSleep, AKeyEndsTheSleepAndIsSeenAtTheMomentItCame) {
  const Seen seen = runInWindow(false, {}, [](Clock::time_point start) {
    sleepUntil(start, kKeyAt);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_UP;
    e.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&e);
  });
  ASSERT_GE(seen.at, 0) << "no window, or the key was not seen";
  // Neither dated back to where the sleep began nor seen late.
  EXPECT_GT(seen.at, kKeyAt - 2 * kRefresh);
  EXPECT_LT(seen.at, kKeyAt + 3 * kRefresh);
  EXPECT_LT(seen.wallAt - seen.at, 3 * kRefresh);
}

TEST(SdlQuietSleep, AGamepadButtonEndsTheSleepAndIsSeenAtTheMomentItCame) {
  SDL_Joystick* pad = nullptr;
  const Seen seen = runInWindow(
      false,
      [&pad] {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
      },
      [&pad](Clock::time_point start) {
        sleepUntil(start, kKeyAt);
        if (pad) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
      },
      [&pad] {
        if (pad) SDL_JoystickClose(pad);
      });
  ASSERT_NE(pad, nullptr);
  ASSERT_GE(seen.at, 0) << "no window, or the button was not seen";
  EXPECT_GT(seen.at, kKeyAt - 2 * kRefresh);
  EXPECT_LT(seen.at, kKeyAt + 3 * kRefresh);
  EXPECT_LT(seen.wallAt - seen.at, 3 * kRefresh);
}

}  // namespace
