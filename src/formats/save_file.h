#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/game_state.h"

class Files;

// MIRDU.SAV: nine slot records 64 bytes apart from offset 1. A record is a
// 10-byte name, the six GameState reals (32-bit, little-endian) and the
// 12-byte level file name. Bytes beyond the end of the file read as zero.
inline constexpr std::string_view kSaveFileName = "MIRDU.SAV";
inline constexpr int kSlotCount = 9;
inline constexpr size_t kSlotNameLength = 10;
inline constexpr size_t kLevelFileNameLength = 12;

// An empty slot's name with trailing spaces removed ("─ ─ ─ ─ ─" in code
// page 437). Recognised, never written.
inline constexpr std::string_view emptySlotMarker = "\xC4 \xC4 \xC4 \xC4 \xC4";

// Slot 1 first; each name exactly 10 bytes as stored.
using SlotNames = std::array<std::string, kSlotCount>;

struct SavedGame {
  GameState state;
  std::string levelFileName;  // 12 bytes as stored
};

SlotNames readSlotNames(const Files& files);
SavedGame readSlot(const Files& files, int slot);
// Writes only the 46 bytes of the slot's record and syncs them to the disk.
// `name` and `levelFileName` are padded with spaces (or cut) to their fields.
void writeSlot(const Files& files, int slot, std::string_view name, const GameState& state,
               std::string_view levelFileName);

std::string withoutTrailingSpaces(std::string_view text);
std::string paddedTo(std::string_view text, size_t length);

// A name of ten zero bytes: the slot of a fresh file that no save reached.
bool isNeverWritten(std::string_view slotName);
// Marked empty or never written: shown blank and not loadable.
bool isEmptySlot(std::string_view slotName);
// What the screens show for a slot name (ten characters).
std::string shownSlotName(std::string_view slotName);
