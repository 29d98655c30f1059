/*
 * Paints the editor's whole picture afresh on each call and tells which cell, brush or finding
 * lies under a point. drawEditor first gives the editor the size of its map area, then a Painter
 * takes a copy of the view as a MapGeometry and draws the parts in order, later ones over earlier
 * ones. MapGeometry turns columns and rows into pixels for the painter, and cellAt turns pixels
 * back with the same numbers. brushAt and findingAt repeat the positions used by palette and
 * findings, so a change of place on one side needs the same change on the other.
 */
#include "editor_picture.h"

#include <algorithm>
#include <string>

#include "cell_kinds.h"
#include "editor_layout.h"

namespace {

constexpr int kTile = 20;             // a cell in the game's pixels
constexpr int kScreenStep = 14;       // columns the view moves at a time
constexpr int kUndrawnFirst = 15;     // the first view shows copies of column 14 here
constexpr int kUndrawnLast = 16;
constexpr int kHeroWidth = 36;

// The colours of the editor's own marks, the nearest the game's palette has.
struct Colours {
  uint8_t black, white, grey, dark, yellow, red, cyan, green, magenta;
  explicit Colours(const std::vector<std::array<uint8_t, 3>>& p)
      : black(nearestColour(p, 0, 0, 0)), white(nearestColour(p, 255, 255, 255)),
        grey(nearestColour(p, 160, 160, 160)), dark(nearestColour(p, 70, 70, 70)),
        yellow(nearestColour(p, 255, 230, 0)), red(nearestColour(p, 255, 40, 40)),
        cyan(nearestColour(p, 0, 220, 255)), green(nearestColour(p, 40, 230, 40)),
        magenta(nearestColour(p, 255, 0, 255)) {}
};

std::string number(int n) { return std::to_string(n); }

// The mark takes the place of the last character kept, so the result never exceeds `characters`,
// which must be at least 1.
std::string cut(const std::string& text, size_t characters) {
  return text.size() <= characters ? text : text.substr(0, characters - 1) + "~";
}

// Text in lines of at most `width` characters, broken at blanks.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + width);
    if (end < text.size()) {
      // The search starts at `end` itself, so a word that just fills the line stays on it. With
      // width 10, "crumbling block" breaks at the blank at 9, giving "crumbling" and "block". A
      // word longer than the line is cut at the width. `width` must be at least 1, or the loop
      // would not advance.
      const size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  return lines;
}

class Painter {
 public:
  // mapImage may draw the map here if an edit has made it stale, and its palette decides the
  // colours of the marks. The editor, overlay and canvas are held by reference and must outlive
  // the painter.
  Painter(Editor& editor, const EditorOverlay& overlay, Canvas& canvas)
      : e_(editor), overlay_(overlay), c_(canvas), colours_(editor.mapImage().palette), g_(editor),
        cell_(g_.cell()), first_(g_.first()), last_(g_.last()) {}

  // The black fill wipes the last picture, so it comes first. The marks follow the map because its
  // picture would cover them.
  void draw() {
    c_.fill(0, 0, c_.width(), c_.height(), colours_.black);
    header();
    map();
    columnNumbers();
    marks();
    palette();
    findings();
    keys();
  }

 private:
  int columnX(int column) const { return g_.columnX(column); }
  int rowY(int column, int row) const { return g_.rowY(column, row); }
  bool shown(int column) const { return g_.shown(column); }
  int mapHeight() const { return cell_ * LevelGrid::kRows; }

  void header() {
    const LevelDocument& doc = e_.document();
    std::string title = e_.file().filename().string() + "  level " + number(doc.level()) + " of " +
                        number(doc.levelCount()) + (e_.modified() ? "  (modified)" : "");
    c_.text(4, 2, "frostopia2-edit", colours_.cyan);
    // The program's name is 15 characters, so the title begins two blanks after it.
    c_.text(4 + 17 * Canvas::kGlyph, 2, title, colours_.white);
    const CellSpot at = e_.cursor();
    const char here = e_.grid().at(at.column, at.row);
    const std::string where = "column " + number(at.column) + " row " + number(at.row) + ": " +
                              std::string(cellName(here)) + "   brush " + e_.brush() + " " +
                              std::string(cellName(e_.brush())) + "   cell " + number(cell_) + " px";
    c_.text(4, 12, where, colours_.grey);
    const bool typing = !overlay_.prompt.empty();
    // While the user types, the prompt takes the line of the status. From x 4, 118 characters of 8
    // pixels end at 948, inside the 960 of the picture.
    c_.text(4, 22, cut(typing ? overlay_.prompt : e_.status(), 118), typing ? colours_.yellow : colours_.green);
  }

  void map() {
    const ScreenImage& image = e_.mapImage();
    for (int band = 0; band < g_.bands(); ++band) {
      const int first = g_.bandFirst(band), last = g_.bandLast(band);
      // The view reaches past the end of the level, so this band and those after it are empty.
      if (last < first) break;
      const int columns = last - first + 1, top = g_.mapTop(band);
      // The map picture has 20 pixels to a cell and columns count from 1. At cell size 20 a band
      // holds 48 columns, so with the view at column 1 the second band starts at column 49 and is
      // read from x 960.
      c_.picture(image, kTile * (first - 1), 0, kTile * columns, image.height, 0, top, cell_ * columns, mapHeight());
      // Smaller cells get no grid lines, which would take up a tenth of each cell each way. The
      // loops run one past the last cell to close the far edges.
      if (cell_ >= kTile) {
        for (int col = 0; col <= columns; ++col) c_.fill(col * cell_, top, 1, mapHeight(), colours_.dark);
        for (int row = 0; row <= LevelGrid::kRows; ++row) c_.fill(0, top + row * cell_, cell_ * columns, 1, colours_.dark);
      }
    }
    // The first view shows copies of column 14 where columns 15 and 16 are.
    for (int col = kUndrawnFirst; col <= kUndrawnLast; ++col) {
      if (!shown(col)) continue;
      const int top = rowY(col, 1), bottom = top + mapHeight();
      c_.shade(columnX(col), top, cell_, mapHeight(), colours_.red, true);
      if (col == kUndrawnFirst && cell_ >= kTile) {
        c_.text(columnX(col) + 2, bottom - 3 * Canvas::kGlyph, "not", colours_.white);
        c_.text(columnX(col) + 2, bottom - 2 * Canvas::kGlyph, "shown", colours_.white);
      }
    }
    // Each scroll moves the view 14 columns: view k begins at column 14k + 1.
    for (int col = 1; col <= last_; col += kScreenStep) {
      // Counting from column 1 and not from the view's first column keeps the lines at 1, 15, 29
      // and so on however the map is scrolled.
      if (!shown(col)) continue;
      const int top = g_.numbersY(g_.band(col)) - 2;
      c_.fill(columnX(col), top, 2, mapHeight() + layout::kBandGap + 2, colours_.cyan);
    }
  }

  void columnNumbers() {
    // Three digits take 24 pixels, so the numbers stand at least 40 pixels apart: each column at
    // 40, every second at 20, every fifth at 10. The cursor's column is numbered in any case.
    const int step = cell_ >= 40 ? 1 : cell_ >= 20 ? 2 : 5;
    for (int col = first_; col <= last_; ++col) {
      const bool cursor = col == e_.cursor().column;
      if (col % step != 0 && !cursor) continue;
      const std::string text = number(col);
      const int width = static_cast<int>(text.size()) * Canvas::kGlyph;
      // A number wider than its cell starts left of it, and the clamp keeps the number within the
      // picture at both ends.
      const int x = std::clamp(columnX(col) + (cell_ - width) / 2, 0, c_.width() - width - 1);
      const int y = g_.numbersY(g_.band(col));
      if (cursor) c_.fill(x - 1, y - 1, width + 2, Canvas::kGlyph + 2, colours_.yellow);
      c_.text(x, y, text, cursor ? colours_.black : colours_.grey);
    }
  }

  void cellBox(CellSpot spot, uint8_t colour, int thickness) {
    if (!shown(spot.column)) return;
    for (int t = 0; t < thickness; ++t) {
      // Each further outline lies one pixel inside the one before, so a thick box doesn't spread
      // over the neighbouring cells.
      c_.outline(columnX(spot.column) + t, rowY(spot.column, spot.row) + t, cell_ - 2 * t, cell_ - 2 * t, colour);
    }
  }

  void marks() {
    // The start: the hero comes down at x 2 of column 1.
    if (shown(1)) {
      // Scales the game's pixels to the zoom: at cell size 40 the 2 becomes 4 and the hero's 36
      // becomes 72, at 10 they are 1 and 18.
      const int x = columnX(1) + 2 * cell_ / kTile, y = rowY(1, 1);
      c_.outline(x, y, kHeroWidth * cell_ / kTile, cell_ * 3, colours_.green);
      c_.text(x + 2, y + 2, "start", colours_.green);
    }
    for (const EditorFinding& f : e_.findings()) {
      // Findings about a whole row, column, level or file have no single cell, so they appear in
      // the list alone.
      if (f.level != 0 && f.spot.column > 0 && f.spot.row > 0) cellBox(f.spot, f.note ? colours_.yellow : colours_.red, 1);
    }
    if (const auto& path = e_.solvedPath()) {
      for (const CellSpot& spot : path->heroCells) {
        // The path can hold cells outside the grid, and they get no dot.
        if (!shown(spot.column) || !LevelGrid::inside(spot.column, spot.row)) continue;
        // The dot is 8 pixels wide at cell size 40, 4 at 20 and 2 at 10.
        const int size = std::max(2, cell_ / 5);
        c_.fill(columnX(spot.column) + (cell_ - size) / 2, rowY(spot.column, spot.row) + (cell_ - size) / 2, size, size,
                colours_.magenta);
      }
      for (const TapWindow& tap : path->taps) tapMark(tap);
    }
    if (const auto death = e_.deathMark(); death && shown(death->column)) {
      const int x = columnX(death->column), y = rowY(death->column, death->row);
      // One step for each pixel row, with a short stroke on both diagonals, makes a cross over the
      // cell.
      for (int i = 0; i < cell_; ++i) {
        c_.fill(x + i - 1, y + i, 3, 1, colours_.red);
        c_.fill(x + cell_ - 2 - i, y + i, 3, 1, colours_.red);
      }
      c_.fill(x, y - Canvas::kGlyph - 2, 4 * Canvas::kGlyph + 2, Canvas::kGlyph + 2, colours_.black);
      c_.text(x + 1, y - Canvas::kGlyph - 1, "died", colours_.red);
    }
    if (const auto rect = e_.selection()) {
      // The columns are cut to the view first: columnX works with a remainder, so a column outside
      // it would be drawn over one that is shown.
      for (int col = std::max(rect->left(), first_); col <= std::min(rect->right(), last_); ++col) {
        for (int row = rect->top(); row <= rect->bottom(); ++row) {
          c_.shade(columnX(col), rowY(col, row), cell_, cell_, colours_.white);
        }
      }
    }
    // Drawn last so that no other mark hides the cursor.
    cellBox(e_.cursor(), colours_.yellow, 2);
  }

  // An arrow where the tap is given; under it, once measured, a bar over the
  // cells the hero crosses in the frames the tap could come in instead.
  void tapMark(const TapWindow& tap) {
    const CellSpot at = tap.at;
    if (tap.measured()) {
      // The bar stays on the row where the tap is given, whatever rows the hero crosses, and is
      // cut to the columns shown. The tap's own cell may be out of view while part of its bar is
      // not.
      for (int col = std::max(tap.earliest.column, first_); col <= std::min(tap.latest.column, last_); ++col) {
        c_.fill(columnX(col), rowY(col, at.row) + cell_ - 3, cell_, 2, colours_.cyan);
      }
      // A text such as "-3+5" needs 32 pixels, so it appears at the largest zoom alone.
      if (shown(at.column) && cell_ >= 40) {
        c_.text(columnX(at.column), rowY(at.column, at.row) - Canvas::kGlyph - 1,
                "-" + number(tap.early) + "+" + number(tap.late), colours_.cyan);
      }
    }
    if (shown(at.column)) {
      // An arrow on black at the top of the cell, above the path's dot.
      const int x = columnX(at.column) + (cell_ - Canvas::kGlyph) / 2, y = rowY(at.column, at.row) + 1;
      c_.fill(x - 1, y, Canvas::kGlyph + 2, Canvas::kGlyph + 1, colours_.black);
      c_.text(x, y, "\x18", colours_.cyan);
    }
  }

  void palette() {
    const ScreenImage& image = e_.paletteImage();
    c_.text(4, layout::kPanelTop - 2, "Cells", colours_.cyan);
    const int count = static_cast<int>(kCellKinds.size()) + 1;
    for (int i = 0; i < count; ++i) {
      const char ch = i < static_cast<int>(kCellKinds.size()) ? kCellKinds[static_cast<size_t>(i)].character : kEmptyCell;
      // Entries run down the first column of eight, then the second: entry 9 is in column 1, row
      // 1, at x 4 + 232 = 236 and y 466 + 26 = 492.
      const int x = 4 + (i / layout::kPaletteRows) * layout::kEntryWidth;
      const int y = layout::kPanelTop + 10 + (i % layout::kPaletteRows) * layout::kEntryHeight;
      c_.picture(image, kTile * i, 0, kTile, kTile, x + 2, y + 2, kTile, kTile);
      const bool chosen = ch == e_.brush();
      if (chosen) c_.outline(x, y, kTile + 4, kTile + 4, colours_.yellow);
      c_.text(x + kTile + 10, y + 8, std::string(1, ch) + " " + std::string(cellName(ch)),
              chosen ? colours_.yellow : colours_.white);
    }
  }

  void findings() {
    const int x = layout::kFindingsX;
    const std::vector<EditorFinding>& list = e_.findings();
    c_.text(x, layout::kPanelTop - 2,
            "Check: " + (list.empty() ? std::string("nothing found") : number(static_cast<int>(list.size())) + " findings"),
            list.empty() ? colours_.green : colours_.red);
    // The heading counts all the findings, but the first six are listed. From x 480, 59 characters
    // end at 952.
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(layout::kFindingLines); ++i) {
      const EditorFinding& f = list[i];
      std::string where = "file";
      if (f.level != 0 && f.spot.column > 0) {
        where = f.spot.row > 0 ? number(f.spot.column) + "," + number(f.spot.row) : "column " + number(f.spot.column);
      } else if (f.level != 0) {
        where = f.spot.row > 0 ? "row " + number(f.spot.row) : "level";
      }
      c_.text(x, layout::kPanelTop + 10 + static_cast<int>(i) * layout::kLine, cut(where + " " + f.message, 59),
              f.note ? colours_.yellow : colours_.white);
    }
    // The finding selected, whole.
    if (const EditorFinding* shown = e_.shownFinding()) {
      int y = layout::kPanelTop + 10 + layout::kFindingLines * layout::kLine;
      for (const std::string& line : wrapped(shown->message, 59)) {
        // At most four lines of the message are drawn, which leaves one line blank above the
        // solver's heading.
        if (y >= layout::kPanelTop + 10 + (layout::kFindingLines + 4) * layout::kLine) break;
        c_.text(x, y, line, colours_.yellow);
        y += layout::kLine;
      }
    }
    const int solverY = layout::kPanelTop + 10 + (layout::kFindingLines + 5) * layout::kLine;
    c_.text(x, solverY, "Solver", colours_.cyan);
    std::vector<std::string> lines;
    const auto& path = e_.solvedPath();
    if (!overlay_.solverStatus.empty()) lines.push_back(overlay_.solverStatus);
    if (path) lines.push_back(path->summary);
    if (lines.empty()) lines.push_back("G solves the level in the background");
    if (path) {
      // The tightest taps first: where each is given and its frames early and late.
      std::vector<TapWindow> taps = path->taps;
      // The path belongs to the editor, so a copy is sorted. Taps not yet measured add up to -2
      // and come first, but the loop below passes over them. Equal windows stay in the order of
      // the path.
      std::stable_sort(taps.begin(), taps.end(), [](const TapWindow& a, const TapWindow& b) {
        return a.early + a.late < b.early + b.late;
      });
      std::string list;
      for (const TapWindow& t : taps) {
        if (!t.measured()) continue;
        list += (list.empty() ? "taps (column: early+late): " : ", ") + number(t.at.column) + ": -" +
                number(t.early) + "+" + number(t.late);
      }
      if (!list.empty()) lines.push_back(list);
    }
    int y = solverY + 10;
    for (const std::string& text : lines) {
      for (const std::string& line : wrapped(text, 59)) {
        // Stops before the text can run into the list of keys at the foot; nothing else in this
        // method is left to draw.
        if (y >= layout::kHeight - 4 * layout::kLine) return;
        c_.text(x, y, line, colours_.white);
        y += layout::kLine;
      }
    }
  }

  void keys() {
    const int y = layout::kHeight - 3 * layout::kLine - 2;
    c_.text(4, y, "Arrows move  PgUp/PgDn a screen  Home/End  [ ] zoom  Space paint  Backspace erase  Tab brush",
            colours_.grey);
    c_.text(4, y + layout::kLine,
            "M mark  F fill  C copy  V paste  I insert  D delete  U undo  R redo  S save  T test play  G solve",
            colours_.grey);
    c_.text(4, y + 2 * layout::kLine, "N next level  P previous  A new level  E episode entry  J next finding  Q quit",
            colours_.grey);
  }

  Editor& e_;
  const EditorOverlay& overlay_;
  Canvas& c_;
  Colours colours_;
  // Members are initialised in the order they are declared, so g_ must stay above the three
  // numbers the constructor reads from it.
  MapGeometry g_;
  int cell_, first_, last_;
};

}  // namespace

void drawEditor(Editor& editor, const EditorOverlay& overlay, Canvas& canvas) {
  // This has to come before the painter is made: it can change the first column and the number of
  // bands, and MapGeometry copies both when it is constructed.
  editor.setMapArea(canvas.width(), layout::kMapHeight, layout::kBandGap);
  Painter(editor, overlay, canvas).draw();
}

// The view's last column, held at the level's end: from column 1 with three bands of 96 it is 288.
int MapGeometry::last() const { return std::min(LevelGrid::kColumns, first_ + perBand_ * bands_ - 1); }

int MapGeometry::bandLast(int band) const { return std::min(last(), bandFirst(band) + perBand_ - 1); }

std::optional<CellSpot> MapGeometry::cellAt(int x, int y) const {
  if (x < 0 || y < layout::kNumbersY || x >= perBand_ * cell_) return std::nullopt;
  // A band is its row of numbers and ten rows of cells, so the division gives the band even for a
  // point on the numbers. Such a point lies above mapTop, which makes inBand negative, and is on
  // no cell. At cell size 40, y 92 is 50 pixels into band 0, so row 50 / 40 + 1 = 2.
  const int band = (y - layout::kNumbersY) / (layout::kBandGap + 10 * cell_);
  const int inBand = y - mapTop(band);
  if (band >= bands_ || inBand < 0) return std::nullopt;
  const CellSpot spot{bandFirst(band) + x / cell_, inBand / cell_ + 1};
  if (!LevelGrid::inside(spot.column, spot.row) || spot.column > last()) return std::nullopt;
  return spot;
}

std::optional<CellSpot> cellAt(const Editor& editor, int x, int y) { return MapGeometry(editor).cellAt(x, y); }

std::optional<char> brushAt(int x, int y) {
  const int top = layout::kPanelTop + 10;
  if (x < 4 || y < top) return std::nullopt;
  // The whole area of an entry counts, its name as well as its picture. The point 240, 470 gives
  // column 236 / 232 = 1 and row 4 / 26 = 0, so entry 8.
  const int column = (x - 4) / layout::kEntryWidth, row = (y - top) / layout::kEntryHeight;
  // Sixteen entries of eight to a column fill two columns.
  if (column > 1 || row >= layout::kPaletteRows) return std::nullopt;
  const size_t i = static_cast<size_t>(column * layout::kPaletteRows + row);
  if (i < kCellKinds.size()) return kCellKinds[i].character;
  if (i == kCellKinds.size()) return kEmptyCell;
  return std::nullopt;
}

std::optional<size_t> findingAt(const Editor& editor, int x, int y) {
  const int top = layout::kPanelTop + 10;
  if (x < layout::kFindingsX || y < top) return std::nullopt;
  const size_t i = static_cast<size_t>((y - top) / layout::kLine);
  // Findings past the sixth aren't listed, so points further down, over the selected message or
  // the solver's text, give nothing.
  if (i >= editor.findings().size() || i >= static_cast<size_t>(layout::kFindingLines)) return std::nullopt;
  return i;
}
