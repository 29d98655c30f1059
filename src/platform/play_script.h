#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/virtual_time.h"

// One event of a play script, as taken apart from its text line.
struct ScriptEvent {
  enum class Kind { Press, Release, Shot, Quit };
  VirtualTime time = 0;
  Kind kind = Kind::Press;
  Key key;                      // Press, Release
  std::filesystem::path file;   // Shot (in the shot directory)
};

// Parses a play script (tap and type expanded into presses and releases,
// events ordered by time, same-time events in file order). A shot names a
// plain file, written into `shotDir`. Throws std::runtime_error naming the
// line on bad input.
std::vector<ScriptEvent> parsePlayScript(const std::string& text,
                                         const std::filesystem::path& shotDir);

// The comment line by which a script says which sound mode it was found in
// ("# sound mode 3"): its times fit that mode, as the menus' tones take time.
std::string soundModeComment(int mode);
// The mode that such a line of `text` names; nothing when it has none.
std::optional<int> scriptSoundMode(const std::string& text);

// A time as play scripts write it: seconds with nine decimals (nanoseconds),
// so a replay delivers each key at exactly the same virtual time.
std::string scriptTimeText(VirtualTime time);

// Every key event of a run as the text of a play script: press and release
// lines under a heading (written out whole when the run ends).
class ScriptRecorder {
 public:
  void record(VirtualTime time, bool press, const Key& key);
  const std::string& text() const { return text_; }
  // From now on times are written counted from `origin`; keys before it are
  // left out (a run of one level counts from its first frame).
  void countFrom(VirtualTime origin) { origin_ = origin; }

 private:
  std::string text_ = "# recorded key events\n";
  VirtualTime origin_ = 0;
};
