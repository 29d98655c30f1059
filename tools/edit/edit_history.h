#pragma once

#include <cstddef>
#include <vector>

#include "level_document.h"

// Undo and redo over whole levels: each edit keeps the level as it was
// before (a level is 6,460 bytes, so a long history is cheap).
class EditHistory {
 public:
  static constexpr size_t kMostSteps = 1000;

  // The level as it stands before an edit; the redo steps are dropped.
  void record(const LevelGrid& before);
  // Steps `current` back (or forward); false when there is nothing to do.
  bool undo(LevelGrid& current);
  bool redo(LevelGrid& current);
  void clear();

 private:
  std::vector<LevelGrid> undo_, redo_;
};
