#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/virtual_time.h"

class Display;
class Machine;
struct SoundEntry;

// What gives the machine to the real world: the headless driver or the SDL
// window. The machine calls it whenever virtual time is to move on.
class Host {
 public:
  virtual ~Host() = default;

  // Called once the machine exists.
  virtual void attach(Machine& machine) = 0;

  // Virtual time is to move from `now` to `target`. Returns the time reached:
  // `target`, or earlier when input of the host's own arrived (it is handed
  // over by deliverInput right after). May throw ProgramExit (window closed,
  // time limit).
  virtual VirtualTime advance(VirtualTime now, VirtualTime target) = 0;

  // Hands input that arrived during the last advance to the machine
  // (Machine::pressKey / releaseKey), stamped with the machine's time.
  virtual void deliverInput(Machine& /*machine*/) {}

  // Runs an outside program and waits for it; returns false when it could not
  // be started. The clock stands still meanwhile.
  virtual bool runProgram(const std::string& path, const std::vector<std::string>& args) = 0;

  // The program is about to end.
  virtual void finish(int /*status*/) {}

  // What the machine tells the host as it happens:
  // A host that shows the screen wants the picture of each blanking moment
  // kept for Machine::frameToShow (one copy a frame).
  virtual bool showsScreen() const { return false; }
  // Text printed while the text screen is up.
  virtual void textPrinted(std::string_view /*text*/, int /*colour*/, bool /*lineBreak*/) {}
  // An entry joined the sound queue.
  virtual void soundQueued(const SoundEntry& /*entry*/) {}
  // A play script's `shot`: keeps what the display shows under the name
  // `file`. An empty string, or what went wrong.
  virtual std::string writeShot(const Display& /*display*/, const std::filesystem::path& file) {
    return "cannot keep the picture " + file.string() + ": this host shows no pictures";
  }
};
