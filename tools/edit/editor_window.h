#pragma once

#include <filesystem>

#include "editor.h"

// Runs the editor in a window until the player quits; returns the exit
// status (0, or 1 when the window could not open). Status lines also go to
// standard output, one a line, so a script can follow the editor.
int runEditorWindow(Editor& editor, const std::filesystem::path& programDir);
