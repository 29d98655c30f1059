#pragma once

#include <string>

#include "canvas.h"
#include "editor.h"

// What the window adds to the picture: a line being typed, and the state of
// a solve running in the background.
struct EditorOverlay {
  std::string prompt;        // shown in place of the status while a line is typed
  std::string solverStatus;  // "" when the solver has not run
};

// Draws the whole editor: the map with its grid, column numbers, screen
// edges, start, undrawn columns, cursor, selection, the hero's death and the
// solver's path; the palette; the check's findings; the status and keys.
// The picture takes the map's palette.
void drawEditor(Editor& editor, const EditorOverlay& overlay, Canvas& canvas);
