#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/changed_area.h"

// The page around the game, as the web host sees it: every call into the
// page's JavaScript (web/page.js) goes through here.
namespace page {

// A query parameter of the page's address; "" when it has none.
std::string parameter(const char* name);

// The page's clock in milliseconds, and a wait on it that lets the page run
// (draw, take keys, play audio) meanwhile.
double now();
void sleep(double milliseconds);
// Whether the game stands still: paused by the player, or the page hidden or
// without the focus it had (web/pause.js).
bool paused();
// Waits as sleep() does, but a key or a change of the pause ends the wait at
// once: true when one did.
bool rest(double milliseconds);

// The next key event of the page's keyboard, if there is one.
struct KeyEvent {
  bool press = false;
  std::string name;  // a play-script key name
};
std::optional<KeyEvent> nextKey();

// Shows width x height pixels (bytes red, green, blue, alpha) on the canvas;
// only `changed` of them differ from what it shows.
void show(const uint32_t* pixels, int width, int height, const PictureArea& changed);
// Adds a picture to the page's shots, named `name`.
void addShot(const std::string& name, const uint32_t* pixels, int width, int height);

// Makes the page's audio context, which sounds once the browser lets it;
// its sample rate, 0 when the browser has no Web Audio.
int startAudio();
// The audio clock in seconds; nothing until the page may sound. A resting
// context wakes.
std::optional<double> audioTime();
// Plays mono samples at the context's `rate` from its frame `frame` on.
void play(const std::vector<float>& samples, int rate, int64_t frame);
// Lets the audio context rest (it makes no samples) until audioTime().
void restAudio();

// The browser's storage: bytes kept under a key.
std::optional<std::vector<uint8_t>> stored(const std::string& key);
void store(const std::string& key, const std::vector<uint8_t>& bytes);
// Makes `path` the save file that the browser's storage holds (web/saves.js):
// every read and write of it goes there.
void mountSaveFile(const std::string& path);

// The sound choice: asked on the page; 1 speaker, 0 silent, -1 not yet.
void askSoundChoice();
int soundChoice();

// The run's trace in <pre id="trace" data-status="status">, and the end.
void showTrace(const std::string& text, int status);
void ended(int status);

}  // namespace page
