/*
 * Exercises writing and reading the save slots in MIRDU.SAV, and the check that decides whether a
 * saved state can be loaded. The fixture gives each of its tests an empty directory; a test writes
 * through writeSlot or puts raw bytes in place, then reads back through readSlotNames and readSlot
 * or compares the bytes. Slot n takes 46 bytes from offset 64 x (n - 1) + 1: ten of name, six
 * four-byte floats and twelve of level file name. Failures are compared by error number.
 */
#include "formats/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/files.h"
#include "platform/game_error.h"
#include "support/file_flags.h"
#include "formats/slot_check.h"
#include "support/error_of.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A fresh, empty game directory per test.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("frostopia-saves-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path saveFile() const { return dir / "MIRDU.SAV"; }
  Bytes fileBytes() const { return ::fileBytes(saveFile()); }
  void writeFile(const Bytes& bytes) const { writeFileBytes(saveFile(), bytes); }

  fs::path dir;
  Files filesHere() const { return Files(dir); }
};

// Neighbouring bytes differ by 7 modulo 256, and as 7 is odd no value returns within 256 bytes, so
// moved or overwritten data shows up. The bytes run 3, 10, 17 and wrap from 255 at index 36 to 6
// at index 37.
Bytes patterned(size_t size) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
  return b;
}

// 1.02 and -3.69 have no exact binary form, so a field that was rounded on its way would come back
// with other bits.
const GameState kSample{280, -37.5f, 101, 1.02f, -3.69f, 2};

TEST_F(SaveFileTest, MissingFileIsCreatedEmptyAndReadsAsZeroNames) {
  const SlotNames names = readSlotNames(filesHere());
  ASSERT_TRUE(fs::exists(saveFile()));
  EXPECT_EQ(fs::file_size(saveFile()), 0u);
  for (const std::string& name : names) {
    EXPECT_EQ(name, std::string(10, '\0'));
    EXPECT_TRUE(isNeverWritten(name));
    EXPECT_TRUE(isEmptySlot(name));
    EXPECT_EQ(shownSlotName(name), std::string(10, ' '));
  }
  const SavedGame saved = readSlot(filesHere(), 5);
  EXPECT_EQ(double(saved.state.scrollColumn), 0.0);
  EXPECT_EQ(saved.levelFileName, std::string(12, '\0'));
}

// The file ends at the larger of its old size and the record's end, 64 x (slot - 1) + 47. Slot 5
// covers 257..302, so 300 bytes grow to 303, while 600 bytes stay 600 for slot 9, whose record
// ends at 558.
TEST_F(SaveFileTest, WritingTouchesOnlyTheSlotsRecord) {
  struct Case {
    size_t oldSize;
    int slot;
    size_t newSize;
  } cases[] = {
      {0, 3, 175},                                  // 64 x 2 + 47: the record at 129..174
      {0, 1, 47},    {0, 9, 559},   {600, 1, 600},  // rewriting slot 1 changes offsets 1..46 only
      {600, 9, 600}, {300, 5, 303},                 // extends a file that ends inside the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " into " + std::to_string(c.oldSize));
    const Bytes before = patterned(c.oldSize);
    writeFile(before);
    writeSlot(filesHere(), c.slot, "ABC", kSample, "default.LEV ");
    const Bytes after = fileBytes();
    ASSERT_EQ(after.size(), c.newSize);
    const size_t first = 64 * static_cast<size_t>(c.slot - 1) + 1;
    EXPECT_EQ(std::string(after.begin() + first, after.begin() + first + 10), "ABC       ");
    for (size_t i = 0; i < before.size(); ++i) {
      // Offset 0 and the 18 bytes between two records belong to no slot and must keep their old
      // values. When the old file is empty this loop compares nothing, and the size and name
      // checks carry the case.
      const bool inRecord = i >= first && i < first + 46;
      if (!inRecord) {
        ASSERT_EQ(after[i], before[i]) << "offset " << i;
      }
    }
  }
}

TEST_F(SaveFileTest, RecordBytesAreExact) {
  // The level name is one character short here and must be padded to twelve. Floats are stored low
  // byte first: 280 is 0x438C0000 and appears as 00 00 8C 43.
  writeSlot(filesHere(), 1, "ABC", GameState{280, 0, 17, 0, 0, 1}, "default.LEV");
  const Bytes b = fileBytes();
  ASSERT_EQ(b.size(), 47u);
  EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 11),
            Bytes({0x41, 0x42, 0x43, 32, 32, 32, 32, 32, 32, 32}));
  EXPECT_EQ(Bytes(b.begin() + 11, b.begin() + 15), Bytes({0x00, 0x00, 0x8C, 0x43}));  // 280
  EXPECT_EQ(Bytes(b.begin() + 19, b.begin() + 23), Bytes({0x00, 0x00, 0x88, 0x41}));  // 17
  EXPECT_EQ(Bytes(b.begin() + 31, b.begin() + 35), Bytes({0x00, 0x00, 0x80, 0x3F}));  // 1
  EXPECT_EQ(std::string(b.begin() + 35, b.end()), "default.LEV ");
}

TEST_F(SaveFileTest, ASlotReadsBackAsWritten) {
  // Slot 4 goes first, so slot 2 must be written inside a longer file without cutting it, and the
  // untouched slot 1 must still read as never written.
  writeSlot(filesHere(), 4, "Iceberg", kSample, "ice.LEV     ");
  writeSlot(filesHere(), 2, "", GameState::newGame(), "default.LEV ");
  const SlotNames names = readSlotNames(filesHere());
  EXPECT_EQ(names[3], "Iceberg   ");
  EXPECT_EQ(names[1], std::string(10, ' '));  // an empty name is ten spaces: a real slot
  EXPECT_FALSE(isEmptySlot(names[1]));
  EXPECT_TRUE(isNeverWritten(names[0]));
  const SavedGame saved = readSlot(filesHere(), 4);
  EXPECT_EQ(saved.state.playerX.bits(), kSample.playerX.bits());
  EXPECT_EQ(saved.state.playerY.bits(), kSample.playerY.bits());
  EXPECT_EQ(saved.state.scrollColumn.bits(), kSample.scrollColumn.bits());
  EXPECT_EQ(saved.state.speedX.bits(), kSample.speedX.bits());
  EXPECT_EQ(saved.state.speedY.bits(), kSample.speedY.bits());
  EXPECT_EQ(saved.state.levelNumber.bits(), kSample.levelNumber.bits());
  EXPECT_EQ(saved.levelFileName, "ice.LEV     ");
}

TEST_F(SaveFileTest, FieldsBeyondTheEndReadAsZero) {
  writeSlot(filesHere(), 1, "ABC", kSample, "default.LEV ");
  Bytes b = fileBytes();
  // These 17 bytes are offset 0, the name at 1..10, playerX at 11..14 and the first half of
  // playerY at 15 and 16.
  b.resize(1 + 10 + 6);  // ends inside playerY
  writeFile(b);
  const SavedGame saved = readSlot(filesHere(), 1);
  EXPECT_EQ(double(saved.state.playerX), 280.0);
  // playerY keeps its two low bytes; the two beyond the end are zero.
  EXPECT_EQ(std::bit_cast<uint32_t>(saved.state.playerY.bits()), uint32_t(b[15] | b[16] << 8));
  EXPECT_EQ(double(saved.state.scrollColumn), 0.0);
  EXPECT_EQ(saved.levelFileName, std::string(12, '\0'));
}

// All ten characters must match, either the marker or ten zero bytes; one different last character
// makes a real name. The explicit length of 10 is needed because a string built from a plain
// literal ends at its first zero byte.
TEST(SlotNames, MarkerAndNeverWrittenAreEmpty) {
  struct Case {
    std::string name;
    bool empty;
  } cases[] = {
      {"\xC4 \xC4 \xC4 \xC4 \xC4 ", true},     {std::string(10, '\0'), true},
      {"\xC4 \xC4 \xC4 \xC4 \xC4\xC4", false}, {"ABC       ", false},
      {std::string(10, ' '), false},           {std::string("\0\0\0\0\0\0\0\0\0 ", 10), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isEmptySlot(c.name), c.empty) << c.name;
}

TEST_F(SaveFileTest, AWriteProtectedFileIsError70AndStaysAsItWas) {
  const Bytes before = patterned(200);
  writeFile(before);
  if (!writeProtect(saveFile())) GTEST_SKIP() << "cannot write-protect a file here";
  EXPECT_EQ(errorOf([&] { writeSlot(filesHere(), 2, "ABC", kSample, "default.LEV "); }), 70);
  // Reading fails with the same number as writing, so a read also needs a file that can be written
  // to.
  EXPECT_EQ(errorOf([&] { readSlotNames(filesHere()); }), 70);
  unprotect(saveFile());
  EXPECT_EQ(fileBytes(), before);
}

TEST(SaveFileErrors, AFullDiskIsError61) {
  // /dev/full takes no bytes: every write fails for want of room. It stands
  // in for MIRDU.SAV through a link of that name.
  const int number = errorOf([&] {
    const fs::path dir =
        fs::temp_directory_path() / ("frostopia-full-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink("/dev/full", dir / "MIRDU.SAV");
    // The destructor clears the directory even when writeSlot leaves by an exception. remove_all
    // deletes the link itself and does not follow it to the device.
    struct Cleanup {
      fs::path d;
      ~Cleanup() { fs::remove_all(d); }
    } cleanup{dir};
    writeSlot(Files(dir), 1, "ABC", kSample, "default.LEV ");
  });
  EXPECT_EQ(number, 61);
}

// Each failing row has a single bad field, so it tests one rule. The view column goes in steps of
// 14 from 17 to 647 (17 + 14 x 45), hence 18, 3 and 661 fail. playerY passes at -200 and 200 and
// fails one beyond. The level number has no range but must be finite.
TEST(SlotCheck, OnlyValuesTheGameCanSaveAreLoadable) {
  // NaN is neither below a lower limit nor above an upper one, so a check that merely rejects
  // values outside the limits would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    GameState state;
    std::string levelFile;
    bool loadable;
  } cases[] = {
      {{280, -100, 647, 0, 0, 0}, "default.LEV ", true},
      {{2, 123, 17, 1, 0.11f, 1}, "default.LEV ", true},
      {{284, -200, 31, 4, -3.8f, 12}, "EPISODE2.LEV", true},
      {{0, 200, 17 + 14 * 45, -10, 10, 3}, "a", true},
      {{0, 0, 0, 0, 0, 0}, "default.LEV ", false},  // a slot of zero bytes
      {{280, -100, 18, 0, 0, 1}, "default.LEV ", false},
      {{280, -100, 661, 0, 0, 1}, "default.LEV ", false},
      {{280, -100, 3, 0, 0, 1}, "default.LEV ", false},
      {{280, -100, 17.5f, 0, 0, 1}, "default.LEV ", false},
      {{-0.5f, 0, 17, 0, 0, 1}, "default.LEV ", false},
      {{300.5f, 0, 17, 0, 0, 1}, "default.LEV ", false},
      {{100, -201, 17, 0, 0, 1}, "default.LEV ", false},
      {{100, 201, 17, 0, 0, 1}, "default.LEV ", false},
      {{100, 0, 17, 10.5f, 0, 1}, "default.LEV ", false},
      {{100, 0, 17, 0, -11, 1}, "default.LEV ", false},
      {{100, 0, 17, 0, 0, 2.5f}, "default.LEV ", true},  // the level cheat takes any number
      {{100, 0, 17, 0, 0, -4}, "default.LEV ", true},
      {{100, 0, 17, 0, 0, 1e30f}, "default.LEV ", true},
      {{nan, 0, 17, 0, 0, 1}, "default.LEV ", false},
      {{100, 0, 17, 0, 0, inf}, "default.LEV ", false},
      {{100, 0, 17, nan, 0, 1}, "default.LEV ", false},
      {{100, 0, 17, 0, 0, 1}, "../x.LEV    ", false},
      {{100, 0, 17, 0, 0, 1}, "/etc/passwd ", false},
      {{100, 0, 17, 0, 0, 1}, "            ", false},
      {{100, 0, 17, 0, 0, 1}, std::string(12, '\0'), false},
  };
  for (const Case& c : cases) {
    const SavedGame saved{c.state, c.levelFile};
    EXPECT_EQ(isLoadableSave(saved), c.loadable)
        << c.state.playerX << " " << c.state.playerY << " " << c.state.scrollColumn << " "
        << c.state.speedX << " " << c.state.speedY << " " << c.state.levelNumber << " '"
        << c.levelFile << "'";
  }
}

}  // namespace
