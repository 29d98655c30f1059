/*
 * Holds undo and redo as two stacks of whole levels, and a step moves the current level onto one
 * and takes the last of the other.
 */
#include "edit_history.h"

#include <utility>

void EditHistory::record(const LevelGrid& before) {
  // At the limit the oldest step makes room for the new one.
  if (undo_.size() == kMostSteps) undo_.erase(undo_.begin());
  undo_.push_back(before);
  redo_.clear();
}

namespace {
// Undo and redo differ just in which stack is `from`; when it is empty, `current` stays untouched.
bool step(std::vector<LevelGrid>& from, std::vector<LevelGrid>& to, LevelGrid& current) {
  if (from.empty()) return false;
  to.push_back(std::move(current));
  current = std::move(from.back());
  from.pop_back();
  return true;
}
}  // namespace

bool EditHistory::undo(LevelGrid& current) { return step(undo_, redo_, current); }
bool EditHistory::redo(LevelGrid& current) { return step(redo_, undo_, current); }

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
}
