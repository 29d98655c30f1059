/*
 * Runs the editor's event loop. Each pass waits for SDL input or a timeout, turns what came into
 * calls on the Editor, looks in on a running solve and draws the whole picture again. Handlers
 * draw nothing themselves: they change the Editor or the members here, and the redraw at the end
 * of the pass shows the result. What an event means depends on shared state: an open prompt takes
 * the keys and text, and a drag or selection begun by a button press gives meaning to the motion
 * that follows.
 */
#include "editor_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "background_solve.h"
#include "canvas.h"
#include "cell_kinds.h"
#include "editor_layout.h"
#include "editor_picture.h"
#include "host/sdl/sdl_window.h"
#include "formats/png/png_file.h"
#include "test_play.h"

namespace {

constexpr int kWindowScale = 3;   // a window of 960 x 720: the picture at 1:1
constexpr int kScreenColumns = 14;
constexpr int kWheelColumns = 3;
// With a solve running the loop wakes at least this often, so progress appears without any input.
constexpr int kSolvePollMs = 200;

// SDL itself, ended after the window.
struct SdlVideo {
  bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlVideo() { SDL_Quit(); }
};

class EditorWindow {
 public:
  // Opens nothing yet; run() does that and can report failure. The Editor is held by reference and
  // must outlive this object.
  EditorWindow(Editor& editor, std::filesystem::path programDir)
      : editor_(editor), programDir_(std::move(programDir)), window_(kWindowScale, false),
        canvas_(layout::kWidth, layout::kHeight) {}

  int run() {
    // The window is not tried when SDL itself did not start; either failure gives exit status 1.
    if (!video_.ok || !window_.open("Frostopia 2 level editor")) {
      std::fprintf(stderr, "frostopia2-edit: no window: %s\n", SDL_GetError());
      return 1;
    }
    announce();
    redraw();
    while (!quit_) {
      SDL_Event e;
      const bool got = SDL_WaitEventTimeout(&e, solve_ ? kSolvePollMs : 1000) == 1;
      // After the first event the rest of the queue is emptied before drawing, so a burst of mouse
      // motion costs one redraw. Once an event sets quit_, the remaining ones stay unhandled.
      if (got) handle(e);
      while (!quit_ && SDL_PollEvent(&e)) handle(e);
      followSolve();
      redraw();
    }
    return 0;
  }

 private:
  // ---- Events ------------------------------------------------------------------
  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        askToQuit();
        break;
      case SDL_WINDOWEVENT:
        window_.markExposed();
        break;
      case SDL_KEYDOWN:
        // With the prompt open, keys go to promptKey alone; otherwise typing an S in a title would
        // also save the level.
        if (prompt_) {
          promptKey(e.key.keysym.sym);
        } else {
          key(e.key.keysym.sym, e.key.keysym.mod);
        }
        break;
      case SDL_TEXTINPUT:
        text(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        mouseDown(e.button);
        break;
      case SDL_MOUSEBUTTONUP:
        // A release of any button ends both modes, but endStroke is called only to match a
        // beginStroke from mouseDown.
        if (dragging_) editor_.endStroke();
        dragging_ = false;
        selecting_ = false;
        break;
      case SDL_MOUSEMOTION:
        mouseMoved(e.motion);
        break;
      case SDL_MOUSEWHEEL:
        wheel(e.wheel);
        break;
      default:
        break;
    }
  }

  void key(SDL_Keycode k, Uint16 mod) {
    const bool shift = mod & KMOD_SHIFT;
    // Any other command key withdraws the first request to quit, so a later Q warns about unsaved
    // changes again.
    if (k != SDLK_q) quitAsked_ = false;
    switch (k) {
      case SDLK_LEFT: editor_.moveCursor(shift ? -kScreenColumns : -1, 0); break;
      case SDLK_RIGHT: editor_.moveCursor(shift ? kScreenColumns : 1, 0); break;
      case SDLK_UP: editor_.moveCursor(0, -1); break;
      case SDLK_DOWN: editor_.moveCursor(0, 1); break;
      case SDLK_PAGEUP: editor_.moveCursor(-kScreenColumns, 0); break;
      case SDLK_PAGEDOWN: editor_.moveCursor(kScreenColumns, 0); break;
      case SDLK_HOME: editor_.setCursor({1, editor_.cursor().row}); break;
      case SDLK_END: editor_.setCursor({LevelGrid::kColumns, editor_.cursor().row}); break;
      case SDLK_LEFTBRACKET: case SDLK_KP_MINUS: editor_.zoom(-1); break;
      case SDLK_RIGHTBRACKET: case SDLK_KP_PLUS: editor_.zoom(1); break;
      case SDLK_SPACE: case SDLK_RETURN: editor_.paintAtCursor(); break;
      case SDLK_BACKSPACE: case SDLK_DELETE: editor_.eraseAtCursor(); break;
      case SDLK_TAB: editor_.nextBrush(shift ? -1 : 1); break;
      case SDLK_ESCAPE: editor_.clearSelection(); editor_.setStatus("selection cleared"); break;
      case SDLK_m: editor_.markCorner(); editor_.setStatus("selection from here: move to its other corner"); break;
      case SDLK_f: editor_.fillSelection(); break;
      case SDLK_c: editor_.copyColumns(); break;
      case SDLK_v: editor_.pasteColumns(); break;
      case SDLK_i: editor_.insertColumns(); break;
      case SDLK_d: editor_.deleteColumns(); break;
      case SDLK_z: case SDLK_u: editor_.undo(); break;
      case SDLK_y: case SDLK_r: editor_.redo(); break;
      case SDLK_s: editor_.save(); break;
      // On the last level N selects the same level again: at 3 of 3, 4 <= 3 fails and 3 is passed.
      // P likewise stops at 1.
      case SDLK_n: editor_.selectLevel(editor_.document().level() + 1 <= editor_.document().levelCount()
                                           ? editor_.document().level() + 1 : editor_.document().level());
        break;
      case SDLK_p: editor_.selectLevel(std::max(1, editor_.document().level() - 1)); break;
      case SDLK_a: editor_.addLevel(); break;
      case SDLK_e:
        prompt_ = std::string();
        skipText_ = true;  // the letter E itself comes as text next
        break;
      case SDLK_j: editor_.nextFinding(shift ? -1 : 1); break;
      case SDLK_t: testPlay(); break;
      case SDLK_g: startSolve(); break;
      case SDLK_F12: screenshot(); break;
      case SDLK_q: askToQuit(); break;
      default: break;
    }
    announce();
  }

  // A typed cell character chooses the brush.
  void text(const char* typed) {
    // The flag is cleared as it is read, so only one text event is dropped.
    if (std::exchange(skipText_, false)) return;
    if (prompt_) {
      *prompt_ += typed;
      return;
    }
    // Only text of exactly one byte can name a cell. The empty case is tested first, so typed[1]
    // is never read past the terminator.
    if (typed[0] == '\0' || typed[1] != '\0') return;
    const char c = typed[0];
    const bool kind = std::any_of(kCellKinds.begin(), kCellKinds.end(), [c](const CellKind& k) { return k.character == c; });
    // A 0 that is not itself a cell kind chooses the empty brush, as the empty cell's own
    // character does.
    if (kind || c == kEmptyCell || c == '0') {
      editor_.setBrush(kind ? c : kEmptyCell);
      announce();
    }
  }

  // Ends or shortens the title; its characters arrive through text() instead.
  void promptKey(SDL_Keycode k) {
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
      // Copied first, because reset() destroys the string. The prompt closes whatever becomes of
      // the title.
      const std::string title = *prompt_;
      prompt_.reset();
      editor_.addEpisode(title);
      announce();
    } else if (k == SDLK_ESCAPE) {
      prompt_.reset();
      editor_.setStatus("no episode added");
      announce();
    } else if (k == SDLK_BACKSPACE && !prompt_->empty()) {
      prompt_->pop_back();
    }
  }

  std::optional<CellSpot> spotUnder(int x, int y) const {
    const auto at = window_.pictureAt(x, y);
    if (!at) return std::nullopt;
    return cellAt(editor_, at->first, at->second);
  }

  void mouseDown(const SDL_MouseButtonEvent& b) {
    const auto at = window_.pictureAt(b.x, b.y);
    if (!at) return;
    // The palette is tried first, then the findings, then the map. Only the left button picks a
    // brush.
    if (const auto brush = brushAt(at->first, at->second); brush && b.button == SDL_BUTTON_LEFT) {
      editor_.setBrush(*brush);
    } else if (const auto finding = findingAt(editor_, at->first, at->second)) {
      editor_.showFinding(*finding);
    } else if (const auto spot = cellAt(editor_, at->first, at->second)) {
      editor_.setCursor(*spot);
      const bool select = b.button == SDL_BUTTON_MIDDLE || (SDL_GetModState() & KMOD_SHIFT);
      if (select) {
        // markCorner takes no cell, so the cursor has to be on the pressed one by now.
        editor_.markCorner();
        selecting_ = true;
      } else {
        // The brush is fixed for the whole stroke; the right button draws with the empty cell. The
        // stroke begins before the first paint so that this cell belongs to it.
        strokeBrush_ = b.button == SDL_BUTTON_RIGHT ? kEmptyCell : editor_.brush();
        editor_.beginStroke();
        dragging_ = true;
        editor_.paint(*spot, strokeBrush_);
      }
    }
    announce();
  }

  void mouseMoved(const SDL_MouseMotionEvent& m) {
    if (!dragging_ && !selecting_) return;
    // Outside the map the cursor stays on the last cell reached, and the drag goes on when the
    // mouse returns.
    const auto spot = spotUnder(m.x, m.y);
    if (!spot) return;
    editor_.setCursor(*spot);
    if (dragging_) editor_.paint(*spot, strokeBrush_);
  }

  void wheel(const SDL_MouseWheelEvent& w) {
    if (SDL_GetModState() & KMOD_CTRL) {
      editor_.zoom(w.y > 0 ? 1 : w.y < 0 ? -1 : 0);
    } else {
      // Wheel up scrolls left: y = 1 gives -3 columns, while x = 1 gives +3.
      editor_.scroll(-kWheelColumns * w.y + kWheelColumns * w.x);
    }
  }

  // Shared by Q, the window's close button and a window closed during test play. With unsaved
  // changes the first request only sets quitAsked_ and warns; the second finds it set and quits.
  void askToQuit() {
    if (editor_.modified() && !quitAsked_) {
      quitAsked_ = true;
      editor_.setStatus("the level has unsaved changes: S saves them, Q again quits without saving");
      announce();
      return;
    }
    quit_ = true;
  }

  // ---- Test play and the solver --------------------------------------------------
  void testPlay() {
    // Kept from before the play, since a death moves the cursor and describe() still needs the
    // starting column.
    const int column = editor_.cursor().column;
    const TestPlayEnd end =
        ::testPlay(window_, editor_.gameDir(), editor_.fileBytes(), editor_.document().level(), column);
    window_.markExposed();
    window_.showPaused(false);
    const bool died = end.end == GameEnd::Fall || end.end == GameEnd::Deadly || end.end == GameEnd::Enemy ||
                      end.end == GameEnd::Beam;
    // Any end other than these four deaths removes the mark of an earlier one.
    editor_.setDeathMark(died ? std::optional<CellSpot>(end.heroCell) : std::nullopt);
    if (died) editor_.setCursor(end.heroCell);
    editor_.setStatus(describe(end, column));
    if (end.windowClosed) askToQuit();
    // The range of event types also takes in text input and mouse buttons; quit and window events
    // lie below it and stay queued.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);  // what was pressed during play was the game's
  }

  void startSolve() {
    if (solve_ && !solve_->finished()) {
      editor_.setStatus("the solver is still at work");
      return;
    }
    // The old solve is destroyed before the new one is built; assignment alone would have both
    // alive for a moment.
    solve_.reset();
    solve_ = std::make_unique<BackgroundSolve>(editor_.gameDir(), editor_.grid(), programDir_);
    solveRevision_ = 0;
    // A copy of what the solver was given. Comparing it with the current grid later tells whether
    // a path still fits the level.
    solveGrid_ = editor_.grid();
    editor_.setSolvedPath(std::nullopt);
    editor_.setStatus("solving level " + std::to_string(editor_.document().level()) + " in the background");
  }

  void followSolve() {
    if (!solve_) return;
    // A new revision may bring a path while the solver is still at work; it is shown only if the
    // level is unchanged.
    if (solve_->revision() != solveRevision_) {
      solveRevision_ = solve_->revision();
      if (editor_.grid() == solveGrid_) editor_.setSolvedPath(solve_->path());
    }
    if (!solve_->finished()) {
      overlay_.solverStatus = solve_->progress();
      return;
    }
    overlay_.solverStatus.clear();
    const std::optional<SolvedPath> path = solve_->path();
    if (path && editor_.grid() == solveGrid_) {
      editor_.setStatus("solved: " + path->summary);
    } else if (path) {
      editor_.setStatus("the solver's path is of the level before the last edits: G solves it again");
    } else {
      editor_.setStatus("not solved: " + solve_->failure());
    }
    // Only after the path and failure have been read. This also returns the loop to its longer
    // wait.
    solve_.reset();
    announce();
  }

  // ---- Showing -------------------------------------------------------------------
  void redraw() {
    // The closing underscore serves as the text cursor. An empty prompt leaves the status in view.
    overlay_.prompt = prompt_ ? "Episode title (Enter adds it, Esc does not): " + *prompt_ + "_" : "";
    drawEditor(editor_, overlay_, canvas_);
    window_.showPicture(canvas_.pixels(), canvas_.width(), canvas_.height(), editor_.mapImage().palette);
  }

  // The status line, on standard output when it changed.
  void announce() {
    if (editor_.status() == announced_) return;
    announced_ = editor_.status();
    std::printf("%s\n", announced_.c_str());
    // Output to a pipe is buffered in blocks, so without the flush a script would get the lines
    // late.
    std::fflush(stdout);
  }

  // Saves the canvas as the last redraw left it, under the first free number in the current
  // directory: with 0001 and 0002 present it writes 0003.
  void screenshot() {
    ScreenImage image;
    image.width = canvas_.width();
    image.height = canvas_.height();
    image.pixels.assign(canvas_.pixels(), canvas_.pixels() + static_cast<size_t>(image.width) * image.height);
    image.palette = editor_.mapImage().palette;
    for (int n = 1; n < 10000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "frostopia2-edit-%04d.png", n);
      if (std::filesystem::exists(name)) continue;
      const std::string failure = writeIndexedPng(image, name);
      editor_.setStatus(failure.empty() ? std::string("picture written to ") + name : failure);
      return;
    }
  }

  Editor& editor_;
  std::filesystem::path programDir_;
  // Must stay ahead of window_: members are destroyed in reverse order, so the window goes before
  // SDL_Quit.
  SdlVideo video_;
  SdlWindow window_;
  Canvas canvas_;
  EditorOverlay overlay_;
  // No value means no prompt; an empty string is an open prompt with nothing typed yet.
  std::optional<std::string> prompt_;
  std::unique_ptr<BackgroundSolve> solve_;
  LevelGrid solveGrid_;
  int solveRevision_ = 0;
  std::string announced_;
  char strokeBrush_ = '1';
  bool dragging_ = false, selecting_ = false;
  bool skipText_ = false;
  bool quit_ = false, quitAsked_ = false;
};

}  // namespace

int runEditorWindow(Editor& editor, const std::filesystem::path& programDir) {
  return EditorWindow(editor, programDir).run();
}
