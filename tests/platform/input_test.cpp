/*
 * Checks how a typed line becomes a number, first as a plain function on text and then as a full
 * prompt with echo, correction and repeat. The prompt tests feed a machine with timed key presses
 * from a play script. They compare the returned value with the texts in the trace and with what is
 * left on the screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/input_number.h"
#include "platform/play_script.h"
#include "support/test_host.h"
#include "platform/temporary_directory.h"
#include "support/trace_into.h"

namespace {

TEST(NumberOfLine, TakesExactlyOneNumber) {
  struct Case {
    const char* line;
    std::optional<double> value;
  };
  // A blank line counts as 0, and D works as an exponent letter like E. A value too small becomes
  // 0, but one beyond the 32-bit real range is refused: 3e38 fits, 4e38 does not.
  for (const Case& c : std::vector<Case>{{"", 0.0},
                                         {"   ", 0.0},
                                         {"3", 3.0},
                                         {" 42 ", 42.0},
                                         {"-7", -7.0},
                                         {"+7", 7.0},
                                         {"2.5", 2.5},
                                         {".5", 0.5},
                                         {"5.", 5.0},
                                         {"1E3", 1000.0},
                                         {"1d-2", 0.01},
                                         {"2.5e+1", 25.0},
                                         {"1e-400", 0.0},
                                         {"3e38", 3e38},
                                         {"abc", std::nullopt},
                                         {"12abc", std::nullopt},
                                         {"1 2", std::nullopt},
                                         {"1,2", std::nullopt},
                                         {".", std::nullopt},
                                         {"-", std::nullopt},
                                         {"1e", std::nullopt},
                                         {"--1", std::nullopt},
                                         {"4e38", std::nullopt},
                                         {"1e99999", std::nullopt}}) {
    EXPECT_EQ(numberOfLine(c.line), c.value) << '"' << c.line << '"';
  }
}

// inputNumber on a machine fed by a play script: its result, the trace's
// print texts and what the first rows of the screen show afterwards.
struct Prompted {
  // Starts at a value that no test expects, so a result that was not filled in shows up.
  float value = -1;
  std::vector<std::string> prints;
  std::vector<std::string> rows;  // rows 1 to 4, columns 1 to 20
  int cursorRow = 0, cursorColumn = 0;
};

// Runs one prompt to its end and copies what the tests need, since the machine and its trace file
// are gone on return.
Prompted prompt(const std::string& script) {
  Prompted p;
  const TemporaryDirectory work("frostopia2-input-test-");
  const auto file = work.path() / "input_number_trace.jsonl";
  {
    TestMachine m;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(m.machine.trace.open(traceInto(file)));
    m.machine.setScript(parsePlayScript(script, std::filesystem::temp_directory_path()));
    p.value = m.machine.inputNumber("Level number").bits();
    const Display& d = m.machine.display;
    for (int row = 1; row <= 4; ++row) {
      std::string text;
      for (int c = 1; c <= 20; ++c) text += static_cast<char>(d.readTextCell(row, c));
      p.rows.push_back(text);
    }
    p.cursorRow = d.cursorRow();
    p.cursorColumn = d.cursorColumn();
  }
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("\"text\":\"");
    // Skips the 8 characters of the search text and stops at the last quote of the line, which
    // works because the text is the last field of a print event. Mode events have no such field
    // and are passed over.
    if (at != std::string::npos) p.prints.push_back(line.substr(at + 8, line.rfind('"') - at - 8));
  }
  return p;
}

TEST(InputNumber, LettersShowRedoFromStartAndAskAgain) {
  // Enter at 1 s hands over abc, which is refused, so the prompt comes again on row 3. There 12
  // loses its 2 and gains a 5, giving 15. The backspace changes the screen but adds no print
  // event.
  const auto p =
      prompt("0.5 type abc\n1 tap Enter\n1.5 type 12\n2 tap Backspace\n2.5 type 5\n3 tap Enter\n");
  EXPECT_EQ(p.value, 15.0f);
  EXPECT_EQ(p.prints, (std::vector<std::string>{"Level number? ", "a", "b", "c", "Redo from start",
                                                "Level number? ", "1", "2", "5"}));
  EXPECT_EQ(p.rows, (std::vector<std::string>{"Level number? abc   ", "Redo from start     ",
                                              "Level number? 15    ", std::string(20, ' ')}));
  EXPECT_EQ(p.cursorRow, 4);
  EXPECT_EQ(p.cursorColumn, 1);
}

TEST(InputNumber, EmptyLineIsZero) {
  const auto p = prompt("0.2 tap Enter\n");
  EXPECT_EQ(p.value, 0.0f);
  EXPECT_EQ(p.prints, (std::vector<std::string>{"Level number? "}));
  EXPECT_EQ(p.cursorRow, 2);
}

TEST(InputNumber, BackspaceErasesTheEchoAndNothingBeforeTheLine) {
  // The first backspace meets an empty line and must leave the prompt intact. The second removes
  // the x, and the Left key adds nothing to the line.
  const auto p =
      prompt("0.1 tap Backspace\n0.2 type 7x\n0.4 tap Backspace\n0.5 tap Left\n0.6 tap Enter\n");
  EXPECT_EQ(p.value, 7.0f);
  EXPECT_EQ(p.rows[0], "Level number? 7     ");
}

TEST(InputNumber, ResultIsA32BitReal) {
  // The result equals 0.1f, the nearest float, and not the double 0.1.
  EXPECT_EQ(prompt("0.1 type 0.1\n0.5 tap Enter\n").value, 0.1f);
}

}  // namespace
