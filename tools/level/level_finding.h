#pragma once

#include <string>
#include <vector>

// An error keeps a level or an episode from playing as it was written; a note
// is worth knowing, but the game plays the file as it stands.
enum class Severity { Error, Note };

// One finding of the level check. Places count from 1; 0 means the finding
// is not about one place of that kind (the whole file, level or line).
struct LevelFinding {
  std::string file;  // the file's name as the check was given it
  int line = 0;      // physical line of the file
  int episode = 0;   // episode of episode.lst
  int level = 0;     // level of a level file
  int column = 0;    // map column, 1 to 646
  int row = 0;       // map row, 1 to 10
  Severity severity = Severity::Error;
  std::string message;  // what is wrong and what to do about it
};

// "FILE: level 2, column 15, row 8: error: MESSAGE" (places that are 0 left out).
std::string findingText(const LevelFinding& finding);

bool holdsError(const std::vector<LevelFinding>& findings);
