/*
 * Turns moves into key events, and key events into script entries or text lines. A move is
 * expressed as the difference between the scan code the keyboard holds and the arrow wanted, so
 * holding an arrow over many frames takes a single press.
 */
#include "frame_input.h"

#include <stdexcept>

#include "platform/keyboard.h"

namespace {

constexpr uint8_t kUpMake = 72, kLeftMake = 75, kRightMake = 77;

// Null for every code but the three arrows, 0 included; callers then add no event.
const char* heldKey(uint8_t scanCode) {
  switch (scanCode) {
    case kUpMake:
      return "Up";
    case kLeftMake:
      return "Left";
    case kRightMake:
      return "Right";
    default:
      return nullptr;
  }
}

uint8_t makeCode(Move move) {
  switch (move) {
    case Move::Right:
      return kRightMake;
    case Move::Left:
      return kLeftMake;
    case Move::Up:
      return kUpMake;
    case Move::Nothing:
      break;
  }
  return 0;
}

void letGo(std::vector<KeyEvent>& events, uint8_t scanCode, VirtualTime at) {
  if (const char* held = heldKey(scanCode)) events.push_back({at, false, held});
}

}  // namespace

std::vector<KeyEvent> eventsForMove(Move move, uint8_t scanCode, VirtualTime at) {
  std::vector<KeyEvent> events;
  const uint8_t wanted = makeCode(move);
  if (scanCode == wanted) return events;
  // The release goes before the press, so two arrows are never down together. From Right to Up
  // gives "release Right", "press Up", both at `at`; from Right to Nothing gives the release
  // alone.
  letGo(events, scanCode, at);
  if (const char* key = heldKey(wanted)) events.push_back({at, true, key});
  return events;
}

std::vector<KeyEvent> escapeEvents(Move held, VirtualTime at) {
  std::vector<KeyEvent> events;
  letGo(events, makeCode(held), at);
  events.push_back({at, true, "Esc"});
  events.push_back({at, false, "Esc"});
  return events;
}

std::vector<KeyEvent> enterEvents(VirtualTime at) { return {{at, true, "Enter"}, {at, false, "Enter"}}; }

std::vector<ScriptEvent> scriptEvents(const std::vector<KeyEvent>& events) {
  std::vector<ScriptEvent> out;
  for (const KeyEvent& e : events) {
    const std::optional<Key> key = keyByName(e.key);
    // An unknown name is a mistake in the calling code, not a result of play, hence the
    // logic_error.
    if (!key) throw std::logic_error("no key " + e.key);
    out.push_back({e.time, e.press ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release, *key, {}});
  }
  return out;
}

std::string scriptLine(const KeyEvent& event) {
  return scriptTimeText(event.time) + (event.press ? " press " : " release ") + event.key;
}
