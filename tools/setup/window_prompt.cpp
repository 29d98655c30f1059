/*
 * Draws the set-up pages as text cells in a pixel buffer and runs them from SDL events. Each
 * change of state builds a whole new canvas from the selection and the form, and the window copies
 * it to a texture and presents it. The sound page and the settings page share one window, with the
 * settings loop running inside the sound loop. Key steps change the form's fields directly, while
 * writing the file is left to the form's save.
 */
#include "window_prompt.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "settings_form.h"

namespace {

constexpr int kColumns = 42;  // text cells across, with a margin of one
constexpr int kRows = 19;
constexpr int kCell = 8;
constexpr int kWidth = kColumns * kCell;
constexpr int kHeight = kRows * kCell;
// Window pixels for each canvas pixel: the 336 x 152 canvas opens as a window of 1008 x 456.
constexpr int kScale = 3;

constexpr uint32_t kBackground = 0xFF101C44;
constexpr uint32_t kTitle = 0xFFFFE070;
constexpr uint32_t kText = 0xFFD8D8D8;
constexpr uint32_t kBar = 0xFF40C8E0;
constexpr uint32_t kOnBar = 0xFF081020;
constexpr uint32_t kHint = 0xFF8890B0;

// Drawing and mouse hits both count from this row in steps of two, so the two must change
// together.
constexpr int kFirstChoiceRow = 5;
constexpr std::array<std::string_view, 3> kChoices = {
    "PC speaker for music and effects", "No sound", "Player settings..."};
// In the order of kChoices, without its last entry: kSettingsChoice has no sound value and must be
// handled before this array is indexed.
constexpr std::array<SoundChoice, 2> kChoiceValues = {SoundChoice::Speaker, SoundChoice::Silent};
constexpr int kSettingsChoice = 2;
// Settings stand on every second row, then Save. Six settings put Save on row 15; a seventh would
// put it on row 17, where the hint is drawn.
constexpr int kFirstFieldRow = 3;

// The window's picture, drawn in cells of the game's 8 x 8 font.
class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight, kBackground) {}

  // Fills whole cells; toColumn is the first column left alone. Nothing is clipped, so row and
  // columns must lie inside the canvas.
  void fillRow(int row, int fromColumn, int toColumn, uint32_t colour) {
    for (int y = row * kCell; y < (row + 1) * kCell; ++y) {
      for (int x = fromColumn * kCell; x < toColumn * kCell; ++x) {
        pixels_[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = colour;
      }
    }
  }

  // One cell for each byte, with no wrapping or clipping: the caller must make sure the string
  // fits in its row.
  void text(int row, int column, std::string_view s, uint32_t colour) {
    for (const char ch : s) {
      const Glyph& glyph = glyphOf(static_cast<uint8_t>(ch));
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          // The top bit is the leftmost pixel. Only set bits are painted, so what lies beneath
          // shows between the strokes, and a bar has to be filled before its text.
          if (glyph[static_cast<size_t>(y)] & (0x80 >> x)) {
            pixels_[static_cast<size_t>(row * kCell + y) * kWidth +
                    static_cast<size_t>(column * kCell + x)] = colour;
          }
        }
      }
      ++column;
    }
  }

  const uint32_t* data() const { return pixels_.data(); }

 private:
  std::vector<uint32_t> pixels_;
};

// A bar across the window at `row`, lit when it is the selected one.
void choiceBar(Canvas& c, int row, bool on, std::string_view label) {
  if (on) c.fillRow(row, 1, kColumns - 1, kBar);
  c.text(row, 2, on ? "\x10" : " ", on ? kOnBar : kText);
  c.text(row, 4, label, on ? kOnBar : kText);
}

Canvas picture(int selected) {
  Canvas c;
  c.text(1, 1, "Frostopia 2 sound set-up", kTitle);
  c.text(3, 1, "Which sound device should the game use?", kText);
  for (int i = 0; i < static_cast<int>(kChoices.size()); ++i) {
    choiceBar(c, kFirstChoiceRow + 2 * i, i == selected, kChoices[static_cast<size_t>(i)]);
  }
  c.text(12, 1, "Up/Down to choose, Enter to confirm", kHint);
  return c;
}

// The settings page: one row for each setting, then the row that saves.
Canvas settingsPicture(const SettingsForm& form, int selected) {
  Canvas c;
  c.text(1, 1, "Frostopia 2 player settings", kTitle);
  const int count = static_cast<int>(form.fields.size());
  // Runs one past the last setting; that extra index is the Save row, and settingsPage counts the
  // same way.
  for (int i = 0; i <= count; ++i) {
    const int row = kFirstFieldRow + 2 * i;
    const bool on = i == selected;
    if (i == count) {
      choiceBar(c, row, on, "Save");
      continue;
    }
    const SettingsField& field = form.fields[static_cast<size_t>(i)];
    choiceBar(c, row, on, field.label);
    const std::string value = "\x11 " + field.text() + " \x10";
    // Right-aligned, ending one cell inside the bar: a value of "5" makes five characters, which
    // start at column 35 and end at column 39.
    c.text(row, kColumns - 2 - static_cast<int>(value.size()), value, on ? kOnBar : kText);
  }
  c.text(kRows - 2, 1, "Left/Right change, Enter saves, Esc back", kHint);
  return c;
}

// The choice under a point of the window (in canvas pixels), or -1.
int choiceAt(int y) {
  // Only the height counts, so a bar is hit across the full width. For y = 56 the row is 7 - 5 =
  // 2, which is choice 1; y = 48 gives row 1, the gap between bars, and so -1.
  const int row = y / kCell - kFirstChoiceRow;
  const bool onChoice = y >= 0 && row >= 0 && row % 2 == 0;
  return onChoice && row / 2 < static_cast<int>(kChoices.size()) ? row / 2 : -1;
}

// Owns the SDL session and its window, renderer and texture. show may be called only after open
// has returned true; when open stops partway, the destructor releases whatever was made.
class Window {
 public:
  bool open(const char* title) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("cannot start the video");
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kWidth * kScale, kHeight * kScale, 0);
    if (!window_) return fail("cannot open a window");
    SDL_RaiseWindow(window_);  // in front of the game's window that started it
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return fail("cannot draw in the window");
    // SDL scales the canvas up to the window and also turns mouse positions into canvas pixels,
    // which choiceAt relies on: a click at window height 168 arrives as 56.
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kWidth, kHeight);
    if (!texture_) return fail("cannot draw in the window");
    return true;
  }

  void show(const Canvas& canvas) {
    // The pitch is in bytes, four for each pixel, and the texture's ARGB8888 format matches the
    // layout of the colour constants.
    SDL_UpdateTexture(texture_, nullptr, canvas.data(), kWidth * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  ~Window() {
    // The texture goes before the renderer, since destroying a renderer also frees its textures,
    // and SDL itself is shut down last.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

 private:
  // Always returns false so that open can report and leave in one statement. SDL's error text is
  // read at once, before another SDL call can replace it.
  static bool fail(const char* what) {
    std::fprintf(stderr, "frostopia2-setup: %s: %s\n", what, SDL_GetError());
    return false;
  }
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

// The next event. Polled rather than waited for: SDL wakes a waiting loop
// with a message to the window, which can still be under way when the window
// is closed, and the X error that follows would end the program.
void nextEvent(SDL_Event& event) {
  while (!SDL_PollEvent(&event)) SDL_Delay(10);
}

// The settings page in `window`: true when Enter took the values.
bool settingsPage(Window& window, SettingsForm& form) {
  const int count = static_cast<int>(form.fields.size());
  int selected = 0;
  window.show(settingsPicture(form, selected));
  SDL_Event event;
  for (;;) {
    nextEvent(event);
    if (event.type == SDL_QUIT) {
      // This loop has taken the event off the queue, so it is put back; the sound page then reads
      // it and closes too.
      SDL_PushEvent(&event);  // for the sound page too
      return false;
    }
    if (event.type == SDL_KEYDOWN) {
      // Null on the Save row, where Left and Right do nothing. It is looked up again for each key
      // because the selection may have moved.
      SettingsField* field =
          selected < count ? &form.fields[static_cast<size_t>(selected)] : nullptr;
      switch (event.key.keysym.sym) {
        case SDLK_UP:
          selected = std::max(0, selected - 1);
          break;
        case SDLK_DOWN:
          selected = std::min(count, selected + 1);
          break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
          if (field) field->step(event.key.keysym.sym == SDLK_RIGHT ? 1 : -1);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // Enter takes the values from whichever row is selected, not only from Save.
          return true;
        case SDLK_ESCAPE:
          return false;
        default:
          break;
      }
      window.show(settingsPicture(form, selected));
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      window.show(settingsPicture(form, selected));
    }
  }
}

// The settings page; when taken, the values are saved.
void settingsPageAndSave(Window& window, SettingsForm& form) {
  if (!settingsPage(window, form)) return;
  // A failed save is reported on stderr only, and the player returns to the sound page either way.
  if (const std::string failure = form.save(); !failure.empty()) {
    std::fprintf(stderr, "frostopia2-setup: %s\n", failure.c_str());
  }
}

}  // namespace

std::optional<SoundChoice> askInWindow(SettingsForm& form) {
  Window window;
  if (!window.open("Frostopia 2 sound set-up")) return std::nullopt;
  int selected = 0;
  window.show(picture(selected));
  SDL_Event event;
  // Enter, or a click, on a choice.
  auto choose = [&](int choice) -> std::optional<SoundChoice> {
    if (choice != kSettingsChoice) return kChoiceValues[static_cast<size_t>(choice)];
    settingsPageAndSave(window, form);
    window.show(picture(selected));
    return std::nullopt;
  };
  for (;;) {
    nextEvent(event);
    const int before = selected;
    if (event.type == SDL_QUIT) return std::nullopt;
    if (event.type == SDL_KEYDOWN) {
      switch (event.key.keysym.sym) {
        case SDLK_UP:
          selected = std::max(0, selected - 1);
          break;
        case SDLK_DOWN:
          selected = std::min(static_cast<int>(kChoices.size()) - 1, selected + 1);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (auto choice = choose(selected)) return choice;
          break;
        case SDLK_ESCAPE:
          return std::nullopt;
        default:
          break;
      }
    } else if (event.type == SDL_MOUSEMOTION && choiceAt(event.motion.y) >= 0) {
      selected = choiceAt(event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT &&
               choiceAt(event.button.y) >= 0) {
      // Uses the bar under the pointer rather than the selected one, so a click counts even
      // without a motion event before it.
      if (auto choice = choose(choiceAt(event.button.y))) return choice;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      window.show(picture(selected));
    }
    // Redraws only when the selection has moved, so pointer motion within one bar costs no
    // drawing.
    if (selected != before) window.show(picture(selected));
  }
}

// Does not save: on true the new values are only in the form, and writing them is up to the
// caller. False also covers a window that could not open.
bool askSettingsInWindow(SettingsForm& form) {
  Window window;
  return window.open("Frostopia 2 player settings") && settingsPage(window, form);
}
