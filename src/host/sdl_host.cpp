#include "host/sdl_host.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/command_line.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/screen_image.h"
#include "platform/screenshot.h"
#include "platform/speaker_synth.h"
#include "platform/vga_palette.h"

extern char** environ;

namespace {
using WallClock = std::chrono::steady_clock;

constexpr const char* kTitle = "Frostopia 2";
constexpr int kAspectWidth = 4, kAspectHeight = 3;
// A stall longer than this (a dragged window, a slow machine) is not made up
// by running fast afterwards.
constexpr VirtualTime kLongestLag = kSecond / 10;
constexpr int64_t kBlinkRefreshes = 16;  // blinking text: 16 refreshes lit, 16 dark

// ---- Keys -------------------------------------------------------------------

// The character a US keyboard types with Shift held.
char shifted(char c) {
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
  if (sym.sym <= 32 || sym.sym >= 127) return std::nullopt;
  char c = static_cast<char>(sym.sym);
  const bool shift = (sym.mod & KMOD_SHIFT) != 0;
  if (std::isalpha(static_cast<unsigned char>(c))) {
    if (shift != ((sym.mod & KMOD_CAPS) != 0)) c = static_cast<char>(std::toupper(c));
  } else if (shift) {
    c = shifted(c);
  }
  return keyByName(std::string(1, c));
}

// The game's key for a gamepad button.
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

// ---- Terminal echo ----------------------------------------------------------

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

// ---- Picture ----------------------------------------------------------------

// The largest 4:3 rectangle centred in an output of w x h pixels.
SDL_Rect letterbox(int w, int h) {
  SDL_Rect r{0, 0, w, h};
  if (static_cast<int64_t>(w) * kAspectHeight > static_cast<int64_t>(h) * kAspectWidth) {
    r.w = h * kAspectWidth / kAspectHeight;
  } else {
    r.h = w * kAspectHeight / kAspectWidth;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// 0xAARRGGBB colours of 6-bit palette entries.
template <size_t N>
void fillColours(const std::array<PaletteColour, N>& palette, std::array<uint32_t, 256>& out) {
  for (size_t i = 0; i < N; ++i) {
    const PaletteColour& c = palette[i];
    out[i] = 0xFF000000u | uint32_t{eightBitLevel(c.red)} << 16 |
             uint32_t{eightBitLevel(c.green)} << 8 | eightBitLevel(c.blue);
  }
}

// Blinking text (colours 16 to 31) in its dark half: the cell shows only its
// background colour.
void hideBlinkingText(const Display& display, std::vector<uint8_t>& pixels) {
  constexpr int kWidth = Display::kTextColumns * 8;
  const auto& cells = display.textCells();
  for (int row = 0; row < Display::kTextRows; ++row) {
    for (int column = 0; column < Display::kTextColumns; ++column) {
      const TextCell& cell = cells[row * Display::kTextColumns + column];
      if (!(cell.attribute & 0x80)) continue;
      const uint8_t paper = (cell.attribute >> 4) & 7;
      uint8_t* out = pixels.data() + static_cast<size_t>(row) * 16 * kWidth + column * 8;
      for (int y = 0; y < 16; ++y, out += kWidth) std::fill(out, out + 8, paper);
    }
  }
}

// What was shown last, to skip refreshes that would show the same.
struct ShownScreen {
  ScreenMode mode = ScreenMode::Text;
  std::array<uint8_t, Display::kWidth * Display::kHeight> frame{};
  std::array<PaletteColour, 256> palette{};
  std::array<TextCell, Display::kTextColumns * Display::kTextRows> cells{};
  bool blinkLit = true;

  bool sameAs(const Display& d, const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
              bool lit) const {
    if (d.mode() != mode) return false;
    if (mode == ScreenMode::Graphics) return f == frame && d.palette() == palette;
    return lit == blinkLit && std::memcmp(d.textCells().data(), cells.data(), sizeof cells) == 0;
  }
  void take(const Display& d, const std::array<uint8_t, Display::kWidth * Display::kHeight>& f, bool lit) {
    mode = d.mode();
    blinkLit = lit;
    if (mode == ScreenMode::Graphics) {
      frame = f;
      palette = d.palette();
    } else {
      std::memcpy(cells.data(), d.textCells().data(), sizeof cells);
    }
  }
};

// ---- Sound --------------------------------------------------------------------

// The speaker through the audio device, following virtual time: the audio
// plays a little behind the game's clock, so that every entry is queued
// before its samples are made. Between sounds it falls in step again with
// the game's clock, so the device's own rate never drifts away from it.
// With no device it stays silent.
class SpeakerOutput {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBlock = 480;                      // samples per callback: 10 ms
  static constexpr VirtualTime kLag = kSecond * 6 / 100;  // audio behind the game's clock
  static constexpr VirtualTime kDrift = kSecond / 10;     // while sounding, in step within this

  SpeakerOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBlock;
    want.callback = &SpeakerOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return;
    synth_ = std::make_unique<SpeakerSynth>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
  }
  ~SpeakerOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  void queued(const SoundEntry& entry) {
    if (!synth_) return;
    synth_->addEntry(entry);
    if (entry.endTick() > queuedEnd_.load()) queuedEnd_.store(entry.endTick());
  }
  // The virtual time the game has reached.
  void reached(VirtualTime t) { reached_.store(t, std::memory_order_relaxed); }

 private:
  static void fill(void* self, Uint8* stream, int bytes) {
    static_cast<SpeakerOutput*>(self)->render(reinterpret_cast<float*>(stream),
                                              bytes / static_cast<int>(sizeof(float)));
  }
  void render(float* out, int count) {
    const VirtualTime reached = reached_.load(std::memory_order_relaxed);
    const int64_t wanted = synth_->sampleAt(reached - kLag);
    const int64_t drift = synth_->sampleAt(kDrift);
    const bool idle = synth_->tickOfSample(next_) >= queuedEnd_.load();
    if (idle || next_ < wanted - drift || next_ > wanted + drift) next_ = wanted;
    // Never beyond the time the game has reached: entries up to there are
    // known, later ones not (the clock stands still while the set-up runs).
    if (wanted < 0 || next_ + count > synth_->sampleAt(reached)) {
      std::fill(out, out + count, 0.0f);
      return;
    }
    synth_->render(next_, out, count);
    next_ += count;
  }

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  std::atomic<VirtualTime> reached_{0};
  std::atomic<int64_t> queuedEnd_{0};  // engine tick at which the last queued entry ends
  int64_t next_ = 0;                   // the next sample to make (audio thread only)
};

class SdlHost final : public WindowHost {
 public:
  explicit SdlHost(const CommandLine& line)
      : startDir_(std::filesystem::current_path()), scale_(line.scale),
        holdClosingScreen_(line.playFile.empty()) {
    fullscreen_ = line.fullscreen;
  }
  ~SdlHost() override;

  bool open();

  void attach(Machine& machine) override {
    machine_ = &machine;
    machine.keepBlankingFrames = true;
    machine.display.textEcho = echoToTerminal;
    machine.sound.onQueued = [this](const SoundEntry& entry) { speaker_->queued(entry); };
  }
  VirtualTime advance(VirtualTime now, VirtualTime target) override;
  void deliverInput(Machine& machine) override;
  bool runProgram(const std::string& path, const std::vector<std::string>& args) override;
  void finish(int status) override;

  void present() override;
  void updateTexture() override;

 private:
  VirtualTime wallTime() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now() - origin_).count();
  }
  void sleepUntil(VirtualTime t) const {
    std::this_thread::sleep_until(origin_ + std::chrono::nanoseconds(t));
  }
  void keepBehindWallClock(VirtualTime step, VirtualTime boundary);
  void onRefresh(VirtualTime at);
  void pumpEvents();
  void handleKey(const SDL_KeyboardEvent& e);
  void toggleFullscreen();
  void saveScreenshot();
  bool ensureTextures(int sourceW, int sourceH, const SDL_Rect& box);

  std::filesystem::path startDir_;
  int scale_;
  bool holdClosingScreen_;  // a player (not a script) gets to read the credits
  bool closedByPlayer_ = false;
  bool fullscreen_;
  Machine* machine_ = nullptr;
  VirtualTime showAt_ = 0;  // the refresh being shown
  WallClock::time_point origin_ = WallClock::now();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;  // the screen at its own size, through the palette
  SDL_Texture* upscaled_ =
      nullptr;  // the same at a whole multiple, sharp, drawn smooth into the box
  int sourceW_ = 0, sourceH_ = 0, upscaledW_ = 0, upscaledH_ = 0;
  std::array<uint32_t, 256> colours_{};
  std::vector<uint8_t> textPixels_;
  ShownScreen shown_;
  bool blinkLit_ = true;  // blinking text in its lit half
  bool exposed_ = true;
  WallClock::time_point lastPresent_{};

  struct PendingKey {
    bool press;
    Key key;
  };
  std::vector<PendingKey> pending_;
  std::unordered_map<int, Key> keysDown_;  // by SDL scancode, for the release
  std::vector<SDL_GameController*> pads_;
  std::unique_ptr<SpeakerOutput> speaker_;
};

SdlHost::~SdlHost() {
  speaker_.reset();
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (upscaled_) SDL_DestroyTexture(upscaled_);
  if (source_) SDL_DestroyTexture(source_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlHost::open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "frostopia2: no window: %s\n", SDL_GetError());
    return false;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepads is fine
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Display::kWidth * scale_,
                             Display::kWidth * scale_ * kAspectHeight / kAspectWidth, flags);
  if (!window_) {
    std::fprintf(stderr, "frostopia2: no window: %s\n", SDL_GetError());
    return false;
  }
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "frostopia2: no renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, Display::kWidth,
                           Display::kWidth * kAspectHeight / kAspectWidth);
  speaker_ = std::make_unique<SpeakerOutput>();
  origin_ = WallClock::now();
  return true;
}

// ---- Time ---------------------------------------------------------------------

VirtualTime SdlHost::advance(VirtualTime now, VirtualTime target) {
  VirtualTime at = now;
  while (at < target) {
    const VirtualTime boundary = refreshStart(refreshAt(at) + 1);
    const VirtualTime step = std::min(target, boundary);
    keepBehindWallClock(step, boundary);
    at = step;
    speaker_->reached(at);
    if (at == boundary) {
      onRefresh(at);
      if (!pending_.empty()) break;
    }
  }
  return at;
}

// Virtual time never runs ahead of the wall clock. When it would, the host
// sleeps until the wall clock reaches the next refresh, so a loop that only
// polls runs in short bursts and costs next to nothing.
void SdlHost::keepBehindWallClock(VirtualTime step, VirtualTime boundary) {
  const VirtualTime wall = wallTime();
  if (step <= wall) {
    if (wall - step > kLongestLag) origin_ += std::chrono::nanoseconds(wall - step - kLongestLag);
    return;
  }
  sleepUntil(boundary);
}

void SdlHost::onRefresh(VirtualTime at) {
  pumpEvents();
  const bool behind = wallTime() - at > kSecond / kRefreshRate;
  const bool stale = WallClock::now() - lastPresent_ > std::chrono::milliseconds(50);
  if (behind && !stale) return;  // catching up: show the screen once it is current
  blinkLit_ = refreshAt(at) / kBlinkRefreshes % 2 == 0;
  showAt_ = at;
  if (exposed_ || !shown_.sameAs(machine_->display, machine_->frameToShow(at), blinkLit_)) present();
}

void SdlHost::deliverInput(Machine& machine) {
  for (const PendingKey& k : pending_) {
    if (k.press) {
      machine.pressKey(k.key);
    } else {
      machine.releaseKey(k.key);
    }
  }
  pending_.clear();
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
  origin_ += WallClock::now() - started;  // the clock stood still
  if (closed) {
    closedByPlayer_ = true;
    throw ProgramExit{exit_status::kOk};
  }
  exposed_ = true;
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
  present();
  const auto until = WallClock::now() + std::chrono::seconds(30);
  SDL_Event e;
  while (WallClock::now() < until) {
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      return;
    }
    if (e.type == SDL_WINDOWEVENT) present();
  }
}

// ---- Input --------------------------------------------------------------------

void SdlHost::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closedByPlayer_ = true;
        throw ProgramExit{exit_status::kOk};
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          closedByPlayer_ = true;
          throw ProgramExit{exit_status::kOk};
        }
        exposed_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handleKey(e.key);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto key = padKey(e.cbutton.button))
          pending_.push_back({e.type == SDL_CONTROLLERBUTTONDOWN, *key});
        break;
      default:
        break;
    }
  }
}

void SdlHost::handleKey(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  const SDL_Keysym& sym = e.keysym;
  if (down && !e.repeat) {
    if (sym.sym == SDLK_F11 || (sym.sym == SDLK_RETURN && (sym.mod & KMOD_ALT))) {
      toggleFullscreen();
      return;
    }
    if (sym.sym == SDLK_F12) {
      saveScreenshot();
      return;
    }
  }
  if (down && (sym.mod & KMOD_ALT)) return;  // the desktop's, not the game's
  if (down) {
    // A repeat keeps the key of the first press, whatever Shift does meanwhile.
    auto held = keysDown_.find(sym.scancode);
    std::optional<Key> key =
        held != keysDown_.end() ? std::optional<Key>(held->second) : gameKey(sym);
    if (!key) return;
    keysDown_[sym.scancode] = *key;
    pending_.push_back({true, *key});
  } else if (auto held = keysDown_.find(sym.scancode); held != keysDown_.end()) {
    pending_.push_back({false, held->second});
    keysDown_.erase(held);
  }
}

void SdlHost::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  exposed_ = true;
}

void SdlHost::saveScreenshot() {
  for (int n = 1; n < 10000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "frostopia2-%04d.png", n);
    const std::filesystem::path file = startDir_ / name;
    if (std::filesystem::exists(file)) continue;
    if (writeScreenshot(machine_->display, file)) {
      std::fprintf(stderr, "frostopia2: screenshot written to %s\n", file.c_str());
    } else {
      std::fprintf(stderr, "frostopia2: cannot write the screenshot %s\n", file.c_str());
    }
    return;
  }
}

// ---- Drawing ------------------------------------------------------------------

bool SdlHost::ensureTextures(int sourceW, int sourceH, const SDL_Rect& box) {
  if (sourceW != sourceW_ || sourceH != sourceH_) {
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                sourceW, sourceH);
    if (!source_) return false;
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    sourceW_ = sourceW;
    sourceH_ = sourceH;
  }
  // Sharp pixels at the smallest whole multiple at least as wide as the box,
  // then one smooth scaling into the box: even rows and columns at any size.
  const int multiple = std::max(1, (box.w + sourceW - 1) / sourceW);
  const int w = sourceW * multiple, h = sourceH * multiple;
  if (w != upscaledW_ || h != upscaledH_) {
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    upscaled_ =
        SDL_RenderTargetSupported(renderer_)
            ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
            : nullptr;
    if (upscaled_) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    upscaledW_ = w;
    upscaledH_ = h;
  }
  return true;
}

void SdlHost::updateTexture() {
  const Display& display = machine_->display;
  const bool graphics = display.mode() == ScreenMode::Graphics;
  const uint8_t* pixels = nullptr;
  int w = 0, h = 0;
  if (graphics) {
    fillColours(display.palette(), colours_);
    pixels = machine_->frameToShow(showAt_).data();
    w = Display::kWidth;
    h = Display::kHeight;
  } else {
    fillColours(vgaTextColours(), colours_);
    renderTextScreen(display, textPixels_);
    if (!blinkLit_) hideBlinkingText(display, textPixels_);
    pixels = textPixels_.data();
    w = Display::kTextColumns * 8;
    h = Display::kTextRows * 16;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (!ensureTextures(w, h, letterbox(outW, outH))) return;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source_, nullptr, &locked, &pitch) != 0) return;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) +
                                                static_cast<ptrdiff_t>(y) * pitch);
    const uint8_t* in = pixels + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) row[x] = colours_[in[x]];
  }
  SDL_UnlockTexture(source_);
}

void SdlHost::present() {
  updateTexture();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect box = letterbox(outW, outH);
  if (upscaled_) {
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, upscaled_ ? upscaled_ : source_, nullptr, &box);
  SDL_RenderPresent(renderer_);
  shown_.take(machine_->display, machine_->frameToShow(showAt_), blinkLit_);
  exposed_ = false;
  lastPresent_ = WallClock::now();
}
}  // namespace

std::unique_ptr<WindowHost> makeSdlHost(const CommandLine& line) {
  auto host = std::make_unique<SdlHost>(line);
  if (!host->open()) return nullptr;
  return host;
}
