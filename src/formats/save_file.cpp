/*
 * Moves slot names and saved games between memory and fixed-length records in the save file.
 * Reading and writing share recordOffset for the place and fields for the order of the reals, so
 * both directions agree. Each read or write opens the file itself, and slots must be numbered from
 * 1 to kSlotCount.
 */
#include "formats/save_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace {
constexpr uint64_t kSlotSpacing = 64;
constexpr uint64_t kFirstRecord = 1;
constexpr size_t kRealsOffset = kSlotNameLength;
constexpr size_t kLevelFileNameOffset = kRealsOffset + 6 * 4;
constexpr size_t kRecordLength = kLevelFileNameOffset + kLevelFileNameLength;  // 46

// Slot 1 starts at byte 1, slot 2 at 65 and slot 9 at 513. The 18 bytes between one record and the
// next belong to no slot.
uint64_t recordOffset(int slot) {
  return kSlotSpacing * static_cast<uint64_t>(slot - 1) + kFirstRecord;
}

// This order is the file layout: changing it would load existing saves into the wrong fields. The
// pointers reach into `s` and last only as long as it does.
std::array<Single*, 6> fields(GameState& s) {
  return {&s.playerX, &s.playerY, &s.scrollColumn, &s.speedX, &s.speedY, &s.levelNumber};
}

// Builds the bits from the highest byte down, whatever the machine's own byte order: 00 00 88 41
// gives 0x41880000, which is 17.0.
float realAt(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[at + static_cast<size_t>(i)];
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void putReal(std::vector<uint8_t>& bytes, size_t at, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (size_t i = 0; i < 4; ++i, bits >>= 8) bytes[at + i] = static_cast<uint8_t>(bits & 0xFF);
}

void putText(std::vector<uint8_t>& bytes, size_t at, std::string_view text, size_t length) {
  const std::string field = paddedTo(text, length);
  std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}
}  // namespace

std::string withoutTrailingSpaces(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string paddedTo(std::string_view text, size_t length) {
  std::string out(text.substr(0, length));
  out.resize(length, ' ');
  return out;
}

bool isNeverWritten(std::string_view slotName) {
  // The length is given because the literal would otherwise end at its first zero byte.
  return slotName == std::string_view("\0\0\0\0\0\0\0\0\0\0", kSlotNameLength);
}

bool isEmptySlot(std::string_view slotName) {
  // The marker has 9 characters in a 10-byte field, so the padding is removed before the
  // comparison.
  return isNeverWritten(slotName) || withoutTrailingSpaces(slotName) == emptySlotMarker;
}

std::string shownSlotName(std::string_view slotName) {
  return isNeverWritten(slotName) ? std::string(kSlotNameLength, ' ') : std::string(slotName);
}

SlotNames readSlotNames(const Files& files) {
  const RandomAccessFile file = files.openReadWrite(kSaveFileName);
  SlotNames names;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::vector<uint8_t> bytes = file.readAt(recordOffset(slot), kSlotNameLength);
    names[static_cast<size_t>(slot - 1)] = std::string(bytes.begin(), bytes.end());
  }
  return names;
}

SavedGame readSlot(const Files& files, int slot) {
  const RandomAccessFile file = files.openReadWrite(kSaveFileName);
  const std::vector<uint8_t> bytes = file.readAt(recordOffset(slot), kRecordLength);
  SavedGame saved;
  size_t at = kRealsOffset;
  for (Single* field : fields(saved.state)) {
    *field = realAt(bytes, at);
    at += 4;
  }
  saved.levelFileName.assign(bytes.begin() + kLevelFileNameOffset, bytes.end());
  return saved;
}

void writeSlot(const Files& files, int slot, std::string_view name, const GameState& state,
               std::string_view levelFileName) {
  // The whole record goes out in one write, so a failing disk leaves the
  // slot as it was rather than half new.
  std::vector<uint8_t> record(kRecordLength, 0);
  putText(record, 0, name, kSlotNameLength);
  // fields hands out pointers that can be written through, so the const state is copied first.
  GameState values = state;
  size_t at = kRealsOffset;
  for (Single* field : fields(values)) {
    putReal(record, at, field->bits());
    at += 4;
  }
  putText(record, kLevelFileNameOffset, levelFileName, kLevelFileNameLength);

  RandomAccessFile file = files.openReadWrite(kSaveFileName);
  file.writeAt(recordOffset(slot), record);
  file.sync();
}
