/*
 * Holds the state of the level being edited and carries out the editor's commands on it. An edit
 * copies the grid, changes the document's grid in place and hands the copy to edited, which
 * records it for undo, marks the map picture stale, drops the solved path and runs the check
 * again. During a stroke edited records nothing, and endStroke records the grid from before the
 * stroke as one step. Changes of the view end in scroll, which keeps the first column within the
 * level. Commands leave their result as a line in status_.
 */
#include "editor.h"

#include <algorithm>

#include "cell_kinds.h"
#include "episode_entry.h"
#include "file_io.h"
#include "map_render.h"

namespace {
// Zoom doubles and halves between these, so the largest must be the smallest times a power of two.
constexpr int kSmallestCell = 10, kLargestCell = 40;

std::string levelWord(int level) { return "level " + std::to_string(level); }
}  // namespace

Editor::Editor(LevelDocument document, std::filesystem::path file, std::filesystem::path gameDir)
    : document_(std::move(document)), file_(std::move(file)), gameDir_(std::move(gameDir)) {
  check();
}

// ---- The view -------------------------------------------------------------------

void Editor::setMapArea(int width, int height, int gap) {
  mapWidth_ = width;
  mapHeight_ = height;
  bandGap_ = gap;
  // A move by 0 columns clamps the first column again, since a new size changes how many columns
  // are shown.
  scroll(0);
}

int Editor::columnsPerBand() const { return std::max(1, mapWidth_ / cellSize_); }

// Each band needs its row of numbers and ten rows of cells. An area 422 pixels high with a gap of
// 10 holds 422 / 410 = 1 band at cell size 40, 422 / 210 = 2 at 20 and 422 / 110 = 3 at 10.
int Editor::bands() const { return std::max(1, mapHeight_ / (bandGap_ + LevelGrid::kRows * cellSize_)); }

void Editor::moveCursor(int columns, int rows) {
  setCursor({cursor_.column + columns, cursor_.row + rows});
}

void Editor::setCursor(CellSpot spot) {
  cursor_.column = std::clamp(spot.column, 1, LevelGrid::kColumns);
  cursor_.row = std::clamp(spot.row, 1, LevelGrid::kRows);
  keepCursorShown();
}

void Editor::keepCursorShown() {
  if (cursor_.column < firstColumn_) firstColumn_ = cursor_.column;
  // Past the right end, the view moves just far enough to make the cursor's column the last one
  // shown.
  if (cursor_.column >= firstColumn_ + shownColumns()) firstColumn_ = cursor_.column - shownColumns() + 1;
  scroll(0);
}

void Editor::scroll(int columns) {
  // The last first column that still fills the view: with 24 of 646 columns shown it is 623. If
  // the whole level fits, it is 1.
  const int last = std::max(1, LevelGrid::kColumns - shownColumns() + 1);
  firstColumn_ = std::clamp(firstColumn_ + columns, 1, last);
}

void Editor::zoom(int steps) {
  for (; steps > 0 && cellSize_ < kLargestCell; --steps) cellSize_ *= 2;
  for (; steps < 0 && cellSize_ > kSmallestCell; ++steps) cellSize_ /= 2;
  // Keep the cursor where it was on the map, if it fits.
  firstColumn_ = cursor_.column - shownColumns() / 2;
  // Centring on the cursor can put the first column outside the level, so it is clamped before the
  // cursor is checked against it.
  scroll(0);
  keepCursorShown();
}

// ---- Painting -------------------------------------------------------------------

void Editor::setBrush(char c) {
  brush_ = c;
  status_ = std::string("brush: ") + c + " " + std::string(cellName(c));
}

void Editor::nextBrush(int step) {
  std::string order;
  for (const CellKind& kind : kCellKinds) order += kind.character;
  order += kEmptyCell;
  const size_t at = order.find(brush_);
  const int n = static_cast<int>(order.size());
  // A brush that isn't in the order counts as the first. Adding n after the remainder keeps a step
  // back from going negative: from 0 with 16 brushes, -1 gives 15, the empty cell.
  const int next = ((at == std::string::npos ? 0 : static_cast<int>(at)) + step % n + n) % n;
  setBrush(order[static_cast<size_t>(next)]);
}

void Editor::paint(CellSpot spot, char c) {
  // Painting what is already there is no edit, so a mouse held over one cell adds no undo steps
  // and starts no new check.
  if (!LevelGrid::inside(spot.column, spot.row) || grid().at(spot.column, spot.row) == c) return;
  // This must be a copy, because grid() refers to the grid that set is about to change.
  const LevelGrid before = grid();
  document_.grid().set(spot.column, spot.row, c);
  edited(before);
  status_ = "column " + std::to_string(spot.column) + " row " + std::to_string(spot.row) + ": " +
            std::string(cellName(c));
}

void Editor::beginStroke() { strokeBefore_ = grid(); }

void Editor::endStroke() {
  // A stroke that leaves the level as it was adds no step. Without a beginStroke before it, this
  // does nothing.
  if (strokeBefore_ && *strokeBefore_ != grid()) history_.record(*strokeBefore_);
  strokeBefore_.reset();
}

void Editor::eraseAtCursor() { paint(cursor_, kEmptyCell); }

std::optional<CellRect> Editor::selection() const {
  if (!anchor_) return std::nullopt;
  return CellRect{anchor_->column, anchor_->row, cursor_.column, cursor_.row};
}

void Editor::fillSelection() {
  // With no selection the rectangle is the cursor's cell alone. It is a copy, so it outlives the
  // anchor reset below.
  const CellRect rect = selection().value_or(CellRect{cursor_.column, cursor_.row, cursor_.column, cursor_.row});
  const LevelGrid before = grid();
  fillCells(document_.grid(), rect, brush_);
  anchor_.reset();  // done with: the next move does not stretch it
  if (grid() == before) return;
  edited(before);
  status_ = "filled columns " + std::to_string(rect.left()) + " to " + std::to_string(rect.right()) +
            ", rows " + std::to_string(rect.top()) + " to " + std::to_string(rect.bottom()) + " with " +
            std::string(cellName(brush_));
}

void Editor::copyColumns() {
  // Just the columns of this rectangle are used; the row 1 is a filler.
  const CellRect rect = selection().value_or(CellRect{cursor_.column, 1, cursor_.column, 1});
  // The leading :: picks the free function that works on a grid; without it the name would mean
  // this method.
  clipboard_ = ::copyColumns(grid(), rect.left(), rect.right());
  status_ = "copied columns " + std::to_string(rect.left()) + " to " + std::to_string(rect.right());
}

void Editor::pasteColumns() {
  if (clipboard_.empty()) {
    status_ = "nothing copied yet (C copies the selected columns)";
    return;
  }
  const LevelGrid before = grid();
  ::pasteColumns(document_.grid(), cursor_.column, clipboard_);
  status_ = "pasted " + std::to_string(clipboard_.size()) + " columns at column " + std::to_string(cursor_.column);
  if (grid() != before) edited(before);
}

void Editor::insertColumns() {
  // The width of the selection says how many columns go in, one when nothing is selected.
  const CellRect rect = selection().value_or(CellRect{cursor_.column, 1, cursor_.column, 1});
  const int count = rect.right() - rect.left() + 1;
  const LevelGrid before = grid();
  ::insertColumns(document_.grid(), rect.left(), count);
  anchor_.reset();
  status_ = "put in " + std::to_string(count) + " empty columns before column " + std::to_string(rect.left()) +
            "; the last ones dropped off the end";
  if (grid() != before) edited(before);
}

void Editor::deleteColumns() {
  const CellRect rect = selection().value_or(CellRect{cursor_.column, 1, cursor_.column, 1});
  const int count = rect.right() - rect.left() + 1;
  const LevelGrid before = grid();
  ::deleteColumns(document_.grid(), rect.left(), count);
  status_ = "took out columns " + std::to_string(rect.left()) + " to " + std::to_string(rect.right());
  anchor_.reset();
  if (grid() != before) edited(before);
}

void Editor::undo() {
  // The grids are exchanged here without going through edited, which would record the undo as a
  // new edit and so drop the redo steps.
  status_ = history_.undo(document_.grid()) ? "undone" : "nothing to undo";
  modified_ = true;
  mapStale_ = true;
  check();
}

void Editor::redo() {
  status_ = history_.redo(document_.grid()) ? "redone" : "nothing to redo";
  modified_ = true;
  mapStale_ = true;
  check();
}

void Editor::edited(const LevelGrid& before) {
  // While a stroke is open, endStroke does the recording.
  if (!strokeBefore_) history_.record(before);
  modified_ = true;
  mapStale_ = true;
  // The path was found for the level as it stood before this edit.
  solved_.reset();
  check();
}

// ---- The file ---------------------------------------------------------------------

bool Editor::save() {
  std::string why;
  if (!writeWholeFile(file_, fileBytes(), why)) {
    status_ = "not saved: " + why;
    return false;
  }
  // Cleared after a successful write alone, so a failed save leaves the level marked as modified.
  modified_ = false;
  status_ = "saved " + file_.string() + " (" + std::to_string(document_.levelCount()) + " levels)";
  return true;
}

void Editor::selectLevel(int level) {
  std::string why;
  // Asking for the level after the last one adds it, and a count that has grown is how that is
  // noticed below.
  const int before = document_.levelCount();
  if (!document_.selectLevel(level, why)) {
    status_ = why;
    return;
  }
  // The steps hold grids of the level being left; an undo would put one of them into the level now
  // selected.
  history_.clear();
  anchor_.reset();
  deathMark_.reset();
  solved_.reset();
  mapStale_ = true;
  if (document_.levelCount() > before) modified_ = true;
  status_ = levelWord(level) + (document_.levelCount() > before ? ", new" : "") + " of " +
            std::to_string(document_.levelCount());
  check();
}

void Editor::addEpisode(const std::string& title) {
  // The episode entry names the file on disk, so unsaved edits are written first. If that fails,
  // the status line keeps save's reason.
  if (modified_ && !save()) return;
  std::string note;
  const std::string why = ::addEpisode(gameDir_, title, std::filesystem::absolute(file_), note);
  status_ = why.empty() ? "episode \"" + title + "\" added to episode.lst; " + note : "no episode added: " + why;
}

// ---- Map and findings ---------------------------------------------------------------

namespace {
// The level alone, drawn by the game's column drawer.
ScreenImage levelPicture(const LevelGrid& grid, const std::filesystem::path& gameDir, int lastColumn) {
  // renderMap takes the bytes of a level file, so the grid is written out as a file of one level,
  // each row ended by CR LF.
  RenderRequest request;
  for (const std::string& row : grid.rows) {
    request.levelFileBytes.insert(request.levelFileBytes.end(), row.begin(), row.end());
    request.levelFileBytes.push_back('\r');
    request.levelFileBytes.push_back('\n');
  }
  request.gameDir = gameDir;
  request.level = 1;
  request.lastColumn = lastColumn;
  return renderMap(request);
}
}  // namespace

// Drawn when asked for, not at each edit, so several edits between two pictures cost one drawing.
// The reference is to a member that the next drawing replaces.
const ScreenImage& Editor::mapImage() {
  if (!mapStale_) return mapImage_;
  mapImage_ = levelPicture(grid(), gameDir_, LevelGrid::kColumns);
  mapStale_ = false;
  return mapImage_;
}

const ScreenImage& Editor::paletteImage() {
  // The kinds don't change, so this picture is drawn once; no pixels means not yet.
  if (!paletteImage_.pixels.empty()) return paletteImage_;
  LevelGrid kinds;
  for (std::string& row : kinds.rows) row.assign(LevelGrid::kColumns, kEmptyCell);
  // The kinds take the first fifteen columns of the top row, and column 16 stays empty to stand
  // for the empty cell.
  for (size_t i = 0; i < kCellKinds.size(); ++i) kinds.rows[0][i] = kCellKinds[i].character;
  paletteImage_ = levelPicture(kinds, gameDir_, static_cast<int>(kCellKinds.size()) + 1);
  return paletteImage_;
}

void Editor::check() {
  findings_.clear();
  // The check reads the whole file, so findings of other levels are left out here, while those
  // with level 0 concern the file and stay.
  for (const LevelFinding& f : checkLevelFile(file_.filename().string(), fileBytes())) {
    if (f.level != 0 && f.level != document_.level()) continue;
    findings_.push_back({f.level, {f.column, f.row}, f.severity == Severity::Note, f.message});
  }
}

void Editor::nextFinding(int step) {
  if (findings_.empty()) {
    status_ = "the check finds nothing";
    return;
  }
  const int n = static_cast<int>(findings_.size());
  // Before a finding has been shown, a step forward goes to the first. After that the index wraps
  // both ways: of 5, a step on from 4 gives 0 and a step back from 0 gives 4.
  showFinding(static_cast<size_t>(findingShown_ < 0 && step > 0 ? 0 : ((findingShown_ + step) % n + n) % n));
}

void Editor::showFinding(size_t index) {
  if (index >= findings_.size()) return;
  findingShown_ = static_cast<int>(index);
  const EditorFinding& f = findings_[index];
  // A finding about a whole row or column has 0 for the other number, which is raised to 1 to give
  // a cell. One about the whole file leaves the cursor where it is.
  if (f.level != 0) setCursor({std::max(f.spot.column, 1), std::max(f.spot.row, 1)});
  status_ = f.message;
}
