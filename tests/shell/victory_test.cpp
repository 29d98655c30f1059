/*
 * Shows the victory picture on a headless test machine, once for each of two sound modes, and
 * compares the frame buffer with the picture file. Each pass makes its own game directory and
 * machine, so the second starts clean.
 */
#include "shell/victory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/keyboard.h"
#include "game/program.h"
#include "support/file_bytes.h"
#include "support/game_run.h"
#include "support/test_host.h"
#include "shell/shell_screens.h"

namespace {

TEST(VictoryPicture, ShowsThePictureOnePixelOnWithItsTuneUntilAKey) {
  for (const int soundMode : {3, 1}) {
    SCOPED_TRACE(soundMode);
    const std::filesystem::path dir = freshGameDir("victory");
    TestMachine test(dir);
    Machine& machine = test.machine;
    Program program(machine, shellScreens());
    program.soundMode = soundMode;
    machine.display.enterGraphicsMode();
    machine.display.frameBuffer()[0] = 77;
    machine.pressKey(*keyByName("Space"));  // typed early: ends the wait at once
    int queued = 0;
    // Hooked up before the call, because the entries to count are queued while it runs.
    test.host.onSound = [&](const SoundEntry&) { ++queued; };

    showVictoryPicture(program);

    const std::vector<uint8_t> file = fileBytes(dir / "coolnuvo.pic");
    ASSERT_EQ(file.size(), 7u + 64000u);
    const auto& screen = machine.display.frameBuffer();
    EXPECT_EQ(screen[0], 77) << "pixel (0, 0) keeps its colour";
    // File byte 7 + k belongs at pixel k + 1: byte 7 is pixel 1, byte 8 is pixel 2. On a
    // 64000-pixel screen the last file byte has no place and is not compared.
    EXPECT_TRUE(std::equal(screen.begin() + 1, screen.end(), file.begin() + 7));
    for (const PaletteColour& colour : machine.display.palette()) EXPECT_EQ(colour, PaletteColour{});
    EXPECT_FALSE(machine.keyboard.hasKey());
    EXPECT_EQ(queued, soundMode == 3 ? 36 : 0);
    EXPECT_EQ(machine.sound.music().foreground, soundMode != 3) << "the tune plays on in the background";
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
