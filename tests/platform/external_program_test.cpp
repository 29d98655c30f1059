/*
 * Checks how the machine handles a request to run another program. The only name it accepts is the
 * setup program's, in any letter case, which it turns into a start of its own setup binary with
 * the directory to work on. The test host records the starts instead of running anything, and a
 * flag on it decides whether a start succeeds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/game_error.h"
#include "support/test_host.h"
#include "support/trace_into.h"
#include "support/error_of.h"

namespace {

class ExternalProgram : public ::testing::Test {
 protected:
  ExternalProgram() : m(dir()) {
    // The started path is built from this directory, while the game directory is passed on as an
    // argument.
    m.machine.programDir = "/opt/frostopia2/bin";
    m.host.startSucceeds = true;
  }
  // Static, because the constructor needs it before the fixture's members exist. The tests share
  // this directory, and creating it again does no harm.
  static std::filesystem::path dir() {
    auto d = std::filesystem::temp_directory_path() / "external_program_test";
    std::filesystem::create_directories(d);
    return d;
  }
  TestMachine m;
};

TEST_F(ExternalProgram, SetupStartsOurSetupProgramForTheGameDirectory) {
  for (const char* name : {"SETUP.EXE", "setup.exe", "Setup.Exe"}) {
    // Each round must see only its own start.
    m.host.started.clear();
    EXPECT_EQ(errorOf([&] { m.machine.runExternalProgram(name); }), 0) << name;
    ASSERT_EQ(m.host.started.size(), 1u);
    EXPECT_EQ(m.host.started[0].path, "/opt/frostopia2/bin/frostopia2-setup");
    EXPECT_EQ(m.host.started[0].args, (std::vector<std::string>{"--dir", dir().string()}));
  }
}

TEST_F(ExternalProgram, SetupIsToldWhereTheGameFoundItsSoundConfiguration) {
  const auto writable = dir() / "writable";
  std::filesystem::create_directories(writable);
  // The presence of this one-byte file is enough to make the writable directory the one passed on.
  std::ofstream(writable / "sound.cfg").put('\0');
  m.machine.files.setWritableDir(writable);
  m.machine.runExternalProgram("SETUP.EXE");
  ASSERT_EQ(m.host.started.size(), 1u);
  EXPECT_EQ(m.host.started[0].args, (std::vector<std::string>{"--dir", writable.string()}));
  // Removed because the parent directory outlives the test.
  std::filesystem::remove_all(writable);
}

TEST_F(ExternalProgram, OtherProgramsAreNotFoundAndAFailedStartIsError5) {
  // Only the exact name counts: a missing extension, a path or a trailing blank is refused, and
  // the host is not asked.
  for (const char* name : {"OTHER.EXE", "SETUP", "../SETUP.EXE", "SETUP.EXE ", ""}) {
    EXPECT_EQ(errorOf([&] { m.machine.runExternalProgram(name); }), error::kFileNotFound) << name;
  }
  EXPECT_TRUE(m.host.started.empty());
  m.host.startSucceeds = false;
  EXPECT_EQ(errorOf([&] { m.machine.runExternalProgram("SETUP.EXE"); }),
            error::kIllegalFunctionCall);
}

TEST_F(ExternalProgram, EveryStartIsARunEventWithTheNameAskedFor) {
  const auto file = dir() / "trace.jsonl";
  {
    TestMachine traced(dir());
    traced.host.startSucceeds = true;
    ASSERT_TRUE(traced.machine.trace.open(traceInto(file)));
    traced.machine.runExternalProgram("setup.exe");
  }
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The block above has ended the traced machine before the file is read. The event keeps the
  // lower-case name as it was asked for.
  EXPECT_NE(line.find("\"ev\":\"run\""), std::string::npos);
  EXPECT_NE(line.find("\"program\":\"setup.exe\""), std::string::npos);
}

}  // namespace
