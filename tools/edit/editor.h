#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "edit_history.h"
#include "grid_edits.h"
#include "level_document.h"
#include "level_check.h"
#include "platform/screen_image.h"

// A cell of the map: column 1 to 646, row 1 to 10.
struct CellSpot {
  int column = 1;
  int row = 1;
  bool operator==(const CellSpot&) const = default;
};

// A finding of the check on the file being edited, placed in its level.
struct EditorFinding {
  int level = 0;   // 0: about the whole file
  CellSpot spot;   // column 0 when it is about a whole row or level, row 0 a whole column
  bool note = false;  // worth knowing; the game plays the level as it stands
  std::string message;
};

// A tap of Up the solution needs: where it is given, and how many frames
// earlier and later it could come with the level still finished (and where
// the hero is then). Negative until measured.
struct TapWindow {
  CellSpot at;
  int early = -1, late = -1;
  CellSpot earliest, latest;
  bool measured() const { return early >= 0; }
};

// What the solver found for the level.
struct SolvedPath {
  std::vector<CellSpot> heroCells;  // the cell under the hero's feet, frame by frame
  std::vector<TapWindow> taps;
  std::string summary;              // the solver's own line: frames, margin
};

// The level editor without its window: the document, the cursor and view,
// the brush, the selection, the clipboard and the history. Every edit goes
// through here, is recorded for undo and checked again.
class Editor {
 public:
  Editor(LevelDocument document, std::filesystem::path file, std::filesystem::path gameDir);

  const LevelDocument& document() const { return document_; }
  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& gameDir() const { return gameDir_; }
  const LevelGrid& grid() const { return document_.grid(); }

  // ---- The view -------------------------------------------------------------
  CellSpot cursor() const { return cursor_; }
  void moveCursor(int columns, int rows);
  void setCursor(CellSpot spot);
  int firstColumn() const { return firstColumn_; }
  void scroll(int columns);
  int cellSize() const { return cellSize_; }  // 10, 20 or 40 pixels
  void zoom(int steps);
  // The map area: `width` x `height` pixels, the view in bands of columns
  // one under the other, each under a row of `gap` pixels for its numbers.
  void setMapArea(int width, int height, int gap);
  int columnsPerBand() const;
  int bands() const;
  // The columns the map area shows at the current zoom.
  int shownColumns() const { return columnsPerBand() * bands(); }

  // ---- Painting ---------------------------------------------------------------
  char brush() const { return brush_; }
  void setBrush(char c);
  void nextBrush(int step);
  void paint(CellSpot spot, char c);
  // The cells painted between these two (a drag of the mouse) are one step
  // of the history.
  void beginStroke();
  void endStroke();
  void paintAtCursor() { paint(cursor_, brush_); }
  void eraseAtCursor();
  // A selection runs from its anchor to the cursor, until a fill, insert
  // or delete changes the level with it.
  void markCorner() { anchor_ = cursor_; }
  void clearSelection() { anchor_.reset(); }
  std::optional<CellRect> selection() const;
  void fillSelection();
  void copyColumns();
  void pasteColumns();
  void insertColumns();
  void deleteColumns();
  bool hasClipboard() const { return !clipboard_.empty(); }
  int clipboardColumns() const { return static_cast<int>(clipboard_.size()); }
  void undo();
  void redo();

  // ---- The file -----------------------------------------------------------------
  bool modified() const { return modified_; }
  bool save();
  void selectLevel(int level);
  void addLevel() { selectLevel(document_.levelCount() + 1); }
  void addEpisode(const std::string& title);
  // The file as it would be saved now.
  std::vector<uint8_t> fileBytes() const { return document_.fileBytes(); }

  // ---- What the editor shows besides the map -----------------------------------
  const std::string& status() const { return status_; }
  void setStatus(std::string text) { status_ = std::move(text); }
  // The map as the game draws it, drawn again after an edit.
  const ScreenImage& mapImage();
  // The fifteen kinds and the empty cell, drawn side by side in that order.
  const ScreenImage& paletteImage();
  const std::vector<EditorFinding>& findings() const { return findings_; }
  // Moves the cursor to the next finding of this level.
  void nextFinding(int step);
  void showFinding(size_t index);
  // The finding last selected, if it is still there.
  const EditorFinding* shownFinding() const {
    return findingShown_ >= 0 && static_cast<size_t>(findingShown_) < findings_.size() ? &findings_[static_cast<size_t>(findingShown_)] : nullptr;
  }
  std::optional<CellSpot> deathMark() const { return deathMark_; }
  void setDeathMark(std::optional<CellSpot> spot) { deathMark_ = spot; }
  const std::optional<SolvedPath>& solvedPath() const { return solved_; }
  void setSolvedPath(std::optional<SolvedPath> path) { solved_ = std::move(path); }

 private:
  void edited(const LevelGrid& before);
  void keepCursorShown();
  void check();

  LevelDocument document_;
  std::filesystem::path file_, gameDir_;
  EditHistory history_;
  std::optional<LevelGrid> strokeBefore_;
  CellSpot cursor_;
  std::optional<CellSpot> anchor_;
  int firstColumn_ = 1;
  int cellSize_ = 40;
  int mapWidth_ = 960, mapHeight_ = 410, bandGap_ = 10;
  char brush_ = '1';
  std::vector<std::string> clipboard_;
  bool modified_ = false;
  std::string status_;
  ScreenImage mapImage_;
  bool mapStale_ = true;
  ScreenImage paletteImage_;
  std::vector<EditorFinding> findings_;
  int findingShown_ = -1;
  std::optional<CellSpot> deathMark_;
  std::optional<SolvedPath> solved_;
};
