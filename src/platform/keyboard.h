#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key of a US PC keyboard: its name in play scripts, the bytes it types into
// the keyboard buffer (one ordinary code, or a zero byte and the scan code) and
// its make code in scan code set 1.
struct Key {
  std::string name;
  std::string typed;
  uint8_t make = 0;
};

// Keys by play-script name: Enter, Esc, Backspace, Space, Tab, Up, Down, Left,
// Right, or one printable character.
std::optional<Key> keyByName(std::string_view name);

// The typed-key buffer and the scan-code register.
class Keyboard {
 public:
  void press(const Key& key);    // also each automatic repeat
  void release(const Key& key);
  std::string take();            // next key: "", one byte, or zero byte + scan code
  uint8_t scanCode() const { return scanCode_; }
  bool hasKey() const { return !buffer_.empty(); }
  const std::vector<std::string>& waiting() const { return buffer_; }
  uint64_t presses() const { return presses_; }  // key presses so far, repeats included
  void clear() { buffer_.clear(); }

 private:
  std::vector<std::string> buffer_;  // a vector: copies of an empty one cost nothing
  uint8_t scanCode_ = 0;
  uint64_t presses_ = 0;
};
