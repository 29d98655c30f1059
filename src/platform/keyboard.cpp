/*
 * Builds Key values from names and characters, and queues presses for the game to read. A press
 * updates the scan-code register and appends an entry with two forms, one for key readers and one
 * for text entry; take and takeTyped each pick one form from the same queue. The register holds
 * just the latest event, while the queue keeps the order of presses.
 */
#include "platform/keyboard.h"

#include <array>
#include <cctype>

#include "platform/letter_case.h"

namespace {
constexpr size_t kBufferSize = 15;  // the PC keyboard buffer's capacity

struct Named {
  const char* name;
  int typed;  // -1: extended key (zero byte + scan code)
  uint8_t make;
};
constexpr std::array<Named, 9> kNamed = {{{"Enter", 13, 0x1C},
                                          {"Esc", 27, 0x01},
                                          {"Backspace", 8, 0x0E},
                                          {"Space", 32, 0x39},
                                          {"Tab", 9, 0x0F},
                                          {"Up", -1, 72},
                                          {"Down", -1, 80},
                                          {"Left", -1, 75},
                                          {"Right", -1, 77}}};

// Make codes of the printable keys of a US keyboard, unshifted and shifted.
struct Printable {
  char plain, shifted;
  uint8_t make;
};
constexpr std::array<Printable, 47> kPrintable = {{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},
}};
}  // namespace

std::optional<Key> keyByName(std::string_view name) {
  for (const auto& k : kNamed) {
    if (name == k.name) {
      Key key{k.name, {}, k.make, {}};
      if (k.typed < 0) {
        // The zero byte needs the count constructor, since a string made from the literal "\0"
        // would be empty. Up thus types two bytes, 0 and 72.
        key.typed = std::string(1, '\0') + static_cast<char>(k.make);
      } else {
        key.typed = std::string(1, static_cast<char>(k.typed));
      }
      return key;
    }
  }
  if (name.size() == 1) {
    const char c = name[0];
    if (c == ' ') return keyByName("Space");
    for (const auto& p : kPrintable) {
      // The typed byte keeps the case asked for, but both cases share one make code: "w" and "W"
      // both give 0x11.
      if (c == p.plain || c == p.shifted) return Key{std::string(1, c), std::string(1, c), p.make, {}};
    }
  }
  return std::nullopt;
}

std::optional<Key> unshiftedKey(char c) {
  for (const auto& p : kPrintable) {
    // Looking up p.plain rather than c is what drops the Shift, in the typed byte as well as in
    // the name.
    if (c == p.plain || c == p.shifted) return keyByName(std::string(1, p.plain));
  }
  return c == ' ' ? keyByName("Space") : std::nullopt;
}

std::optional<Key> gameKeyByName(std::string_view name) {
  for (const char* gameKey : {"Up", "Down", "Left", "Right", "Enter", "Esc"}) {
    if (sameLetters(name, gameKey)) return keyByName(gameKey);
  }
  return std::nullopt;
}

Key boundKey(Key own, const Key& gameKey) {
  // Only the make code and the binding change; own.typed stays, so text entry still sees the key's
  // own character.
  own.make = gameKey.make;
  own.boundTo = gameKey.name;
  return own;
}

std::string scriptKeyName(const Key& key) {
  return key.boundTo.empty() ? key.name : key.name + " as " + key.boundTo;
}

void Keyboard::press(const Key& key) {
  scanCode_ = key.make;
  ++presses_;
  std::string asKey = key.typed;
  // For w bound to Up, asKey becomes Up's two bytes while the text form stays "w". An unknown
  // boundTo falls back to the key's own bytes.
  if (!key.boundTo.empty()) asKey = gameKeyByName(key.boundTo).value_or(key).typed;
  // A full buffer drops the new key, not the oldest, yet the scan code and the press count above
  // have already changed.
  if (!key.typed.empty() && buffer_.size() < kBufferSize) buffer_.push_back({asKey, key.typed});
}

// A release is the make code with 128 added: Up goes from 72 to 200. Nothing enters the buffer.
void Keyboard::release(const Key& key) { scanCode_ = static_cast<uint8_t>(key.make + 128); }

std::string Keyboard::take() { return takeFront(&Waiting::asKey); }

std::string Keyboard::takeTyped() { return takeFront(&Waiting::asText); }

// Removes the whole entry whichever form is asked for, so a press read by take is gone for
// takeTyped too.
std::string Keyboard::takeFront(std::string Waiting::*form) {
  if (buffer_.empty()) return {};
  std::string k = std::move(buffer_.front().*form);
  buffer_.erase(buffer_.begin());
  return k;
}
