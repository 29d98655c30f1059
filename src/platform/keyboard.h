#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key of a US PC keyboard: its name in play scripts, the bytes it types into
// the keyboard buffer (one ordinary code, or a zero byte and the scan code) and
// its make code in scan code set 1.
//
// A key the player bound to one of the game's keys (see gameKeyByName) also
// stands for that key: its make code goes to the scan-code register, and
// whoever reads the buffer for keys rather than text gets that key's code.
// Text entry still gets the characters the key itself types.
struct Key {
  std::string name;
  std::string typed;
  uint8_t make = 0;
  std::string boundTo;  // the game key's name, or empty
};

// Keys by play-script name: Enter, Esc, Backspace, Space, Tab, Up, Down, Left,
// Right, or one printable character.
std::optional<Key> keyByName(std::string_view name);

// The key that types `c`, as it is without Shift: "W" gives w, "!" gives 1.
std::optional<Key> unshiftedKey(char c);

// The keys a player may bind other keys to: Up, Down, Left, Right, Enter and
// Esc, named in any letter case.
std::optional<Key> gameKeyByName(std::string_view name);

// `own` standing also for `gameKey` (one of gameKeyByName's).
Key boundKey(Key own, const Key& gameKey);

// What a key event shows a play script: the key's name, and " as " and the
// game key's name for a bound key.
std::string scriptKeyName(const Key& key);

// The typed-key buffer and the scan-code register.
class Keyboard {
 public:
  // A key in the buffer, as the key readers and as text entry take it.
  struct Waiting {
    std::string asKey;
    std::string asText;
  };

  void press(const Key& key);    // also each automatic repeat
  void release(const Key& key);
  // The next key: "", one byte, or zero byte + scan code; a bound key as the
  // game key it stands for.
  std::string take();
  // The same for text entry: a bound key as the characters it types.
  std::string takeTyped();
  uint8_t scanCode() const { return scanCode_; }
  bool hasKey() const { return !buffer_.empty(); }
  const std::vector<Waiting>& waiting() const { return buffer_; }
  uint64_t presses() const { return presses_; }  // key presses so far, repeats included
  void clear() { buffer_.clear(); }

 private:
  std::string takeFront(std::string Waiting::*form);
  std::vector<Waiting> buffer_;  // a vector: copies of an empty one cost nothing
  uint8_t scanCode_ = 0;
  uint64_t presses_ = 0;
};
