/*
 * Checks that a file is replaced whole or not at all: new bytes go to a temporary beside the
 * target and take its place only on commit. A table of target kinds runs through one parameterized
 * test of writeFileAtomically, covering plain files, symbolic links and targets that must be
 * refused. Separate tests drive AtomicFile step by step, or make the write fail through directory
 * permissions, an existing file or a size limit. Nearly every check ends by looking for leftover
 * temporaries. Failures come back as text, with an empty string for success.
 */
#include "formats/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/file_flags.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// A directory of the test's own, removed after it.
class Scratch {
 public:
  // The process id keeps test programs running at the same time apart; clearing first removes what
  // an interrupted run with the same id may have left.
  explicit Scratch(const std::string& name)
      : dir_(fs::temp_directory_path() / ("frostopia2-atomic-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

void writeText(const fs::path& file, const std::string& text, mode_t mode = 0644) {
  writeFileBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
  // Set explicitly because the mode a file is created with is cut by the umask, and the mode tests
  // need exact bits.
  fs::permissions(file, static_cast<fs::perms>(mode));
}

mode_t modeOf(const fs::path& file) {
  struct stat st {};
  // Masking with 07777 drops the file type bits, so the result compares directly with values such
  // as 0600. A file that cannot be examined gives 0, which matches no expected mode.
  return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

mode_t currentUmask() {
  // The umask can only be read by setting it, so it is zero for a moment and then put back. It
  // belongs to the whole process: no other thread should create files meanwhile.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Files left beside the target under a temporary's name.
std::vector<std::string> temporariesIn(const fs::path& dir) {
  std::vector<std::string> found;
  // Recursive, because a write through a link may put its temporary in the subdirectory where the
  // real file lives.
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().filename().string().find(".tmp") != std::string::npos) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

// One kind of target: what is there before, and what the write must do.
struct TargetCase {
  std::string name;
  // Runs inside the test, not when the table is built, since the scratch directory does not exist
  // until then.
  std::function<fs::path(const fs::path& dir)> prepare;  // makes it; the path to write
  std::string refusal;  // part of the failure; "" when the write goes through
  std::string written;  // the file that then holds the new bytes, relative to dir
  mode_t mode;          // its mode then; 0 for 0644 less the umask
  std::string link;     // a link that must still be one, relative to dir ("" for none)
};

using Prepare = std::function<fs::path(const fs::path&)>;

TargetCase written(std::string name, Prepare prepare, std::string file, mode_t mode = 0,
                   std::string link = "") {
  // The empty refusal is what marks the case as a success in the test body.
  return {std::move(name), std::move(prepare), "", std::move(file), mode, std::move(link)};
}

TargetCase refused(std::string name, Prepare prepare, std::string refusal) {
  // The file, mode and link stay unset because the test reads them only for successful writes.
  return {std::move(name), std::move(prepare), std::move(refusal), "", 0, ""};
}

std::vector<TargetCase> targetCases() {
  return {
      written("NewFile", [](const fs::path& d) { return d / "new.ini"; }, "new.ini"),
      written("RegularFile",
              [](const fs::path& d) {
                writeText(d / "old.ini", "old");
                return d / "old.ini";
              },
              "old.ini", 0644),
      written("Mode600Kept",
              [](const fs::path& d) {
                writeText(d / "private.ini", "old", 0600);
                return d / "private.ini";
              },
              "private.ini", 0600),
      written("SymlinkWrittenThrough",
              [](const fs::path& d) {
                writeText(d / "real.ini", "old", 0640);
                // A relative link target is resolved from the directory holding the link, so this
                // reaches d/real.ini whatever the working directory is.
                fs::create_symlink("real.ini", d / "link.ini");
                return d / "link.ini";
              },
              "real.ini", 0640, "link.ini"),
      written("ChainOfSymlinksIntoAnotherDirectory",
              [](const fs::path& d) {
                fs::create_directory(d / "sub");
                writeText(d / "sub" / "real.ini", "old", 0600);
                fs::create_symlink("sub/real.ini", d / "second.ini");
                // The chain mixes an absolute link with a relative one: first.ini leads to
                // second.ini and that to sub/real.ini, which must receive the bytes and keep its
                // mode 0600.
                fs::create_symlink(d / "second.ini", d / "first.ini");
                return d / "first.ini";
              },
              "sub/real.ini", 0600, "first.ini"),
      written("DanglingSymlinkMakesItsFile",
              [](const fs::path& d) {
                // made.ini does not exist yet. The write must create it with default permissions
                // and leave the link in place.
                fs::create_symlink("made.ini", d / "link.ini");
                return d / "link.ini";
              },
              "made.ini", 0, "link.ini"),
      refused("FifoRefused",
              [](const fs::path& d) {
                ::mkfifo((d / "fifo").c_str(), 0644);
                return d / "fifo";
              },
              "it is a FIFO, not a regular file"),
      refused("DirectoryRefused",
              [](const fs::path& d) {
                fs::create_directory(d / "folder");
                return d / "folder";
              },
              "it is a directory, not a regular file"),
      refused("DeviceRefused", [](const fs::path&) { return fs::path("/dev/null"); },
              "it is a device, not a regular file"),
      refused("SymlinkToAFifoRefused",
              [](const fs::path& d) {
                ::mkfifo((d / "fifo").c_str(), 0644);
                // The refusal has to name the file at the end of the link, hence the "/fifo)" in
                // the expected text.
                fs::create_symlink("fifo", d / "link");
                return d / "link";
              },
              "/fifo): it is a FIFO, not a regular file"),
      refused("SymlinkLoopRefused",
              [](const fs::path& d) {
                // a leads to b and b back to a, so resolving never ends and the system reports
                // ELOOP.
                fs::create_symlink("b", d / "a");
                fs::create_symlink("a", d / "b");
                return d / "a";
              },
              std::strerror(ELOOP)),
      refused("MissingDirectoryFails", [](const fs::path& d) { return d / "none" / "x.ini"; },
              std::strerror(ENOENT)),
  };
}

class AtomicWriteTarget : public testing::TestWithParam<TargetCase> {};

// Prepares one target, writes to it and compares the outcome with its table row. An empty refusal
// selects the success checks; otherwise the message must hold both the path as the caller gave it
// and the reason.
TEST_P(AtomicWriteTarget, IsReplacedWholeOrRefusedWithItsReason) {
  const TargetCase& c = GetParam();
  const Scratch scratch(c.name);
  const fs::path& dir = scratch.dir();
  const fs::path target = c.prepare(dir);
  const std::string failure = writeFileAtomically(target, "new\n");
  if (c.refusal.empty()) {
    ASSERT_EQ(failure, "");
    EXPECT_EQ(fileText(dir / c.written), "new\n");
    // The & binds tighter than the ?:, so only the default is cut by the umask: with umask 027,
    // 0644 becomes 0640.
    EXPECT_EQ(modeOf(dir / c.written), c.mode ? c.mode : 0644 & ~currentUmask());
    if (!c.link.empty()) {
      EXPECT_TRUE(fs::is_symlink(dir / c.link));
    }
  } else {
    EXPECT_NE(failure.find("cannot write " + target.string()), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.refusal), std::string::npos) << failure;
  }
  EXPECT_EQ(temporariesIn(dir), std::vector<std::string>());
  // The device case targets /dev/null, whose temporary would have landed in /dev rather than in
  // the scratch directory.
  EXPECT_EQ(temporariesIn("/dev"), std::vector<std::string>());
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. It also names the scratch directory.
INSTANTIATE_TEST_SUITE_P(Formats, AtomicWriteTarget, testing::ValuesIn(targetCases()),
                         [](const auto& info) { return info.param.name; });

TEST(AtomicFile, NothingChangesUntilCommitAndAnUncommittedFileLeavesNoTrace) {
  const Scratch scratch("uncommitted");
  const fs::path file = scratch.dir() / "keys.play";
  writeText(file, "old");
  {
    // Lives only in this inner block: leaving it without a commit runs the destructor, which must
    // remove the temporary.
    AtomicFile out(file);
    ASSERT_EQ(out.failure(), "");
    out.write("new");
    // Flushed so that the new bytes have left the buffer; the old text seen next then shows they
    // went elsewhere.
    ASSERT_EQ(out.flush(), "");
    EXPECT_EQ(fileText(file), "old");
    EXPECT_EQ(temporariesIn(scratch.dir()).size(), 1u);
  }
  EXPECT_EQ(fileText(file), "old");
  EXPECT_EQ(temporariesIn(scratch.dir()), std::vector<std::string>());
}

TEST(AtomicFile, TwoWritersAtOnceEachHaveTheirOwnTemporary) {
  const Scratch scratch("two");
  const fs::path file = scratch.dir() / "SOUND.CFG";
  // Both are open at once on the same target. With a shared temporary the texts would mix or the
  // second commit would find nothing to move.
  AtomicFile first(file), second(file);
  ASSERT_EQ(first.failure(), "");
  ASSERT_EQ(second.failure(), "");
  first.write("first");
  second.write("second");
  ASSERT_EQ(first.commit(), "");
  // The later commit replaces the earlier one, so "second" remains.
  ASSERT_EQ(second.commit(), "");
  EXPECT_EQ(fileText(file), "second");
  EXPECT_EQ(temporariesIn(scratch.dir()), std::vector<std::string>());
}

TEST(AtomicFile, AnUnwritableDirectoryFailsAndLeavesTheOldFile) {
  const Scratch scratch("unwritable");
  const fs::path dir = scratch.dir() / "locked";
  fs::create_directory(dir);
  writeText(dir / "picture.pic", "old");
  // Skips where the protection has no effect, as the write would then succeed.
  if (!writeProtect(dir)) GTEST_SKIP() << "cannot write-protect a directory here";
  const std::string failure = writeFileAtomically(dir / "picture.pic", "new");
  // Lifted before any check, so that the scratch directory can be removed whatever the outcome.
  unprotect(dir);
  EXPECT_NE(failure.find("cannot write " + (dir / "picture.pic").string() + ": "), std::string::npos)
      << failure;
  EXPECT_EQ(fileText(dir / "picture.pic"), "old");
  EXPECT_EQ(temporariesIn(scratch.dir()), std::vector<std::string>());
}

// A new file is made only where there is none, even when one comes between
// the temporary and the commit; one that is there is kept as it is.
TEST(AtomicFile, ANewFileIsMadeOnlyWhereThereIsNone) {
  const Scratch scratch("new");
  // The zero and 0xFF bytes show that the data is written by length and not as text ending at the
  // first zero.
  const std::vector<uint8_t> bytes = {'n', 'e', 'w', 0, 0xFF};
  const fs::path fresh = scratch.dir() / "MIRDU.SAV";
  ASSERT_EQ(writeNewFileAtomically(fresh, bytes), "");
  EXPECT_EQ(fileBytes(fresh), bytes);
  EXPECT_EQ(modeOf(fresh), 0644 & ~currentUmask());

  const fs::path there = scratch.dir() / "SOUND.CFG";
  writeText(there, "old", 0600);
  EXPECT_EQ(writeNewFileAtomically(there, bytes), "cannot write " + there.string() + ": " + std::strerror(EEXIST));
  EXPECT_EQ(fileText(there), "old");

  const fs::path late = scratch.dir() / "late.sav";
  AtomicFile out(late);
  out.write(bytes);
  // The file appears after the temporary was opened, so a check made only at the start would miss
  // it. The commit itself has to notice.
  writeText(late, "came first");
  EXPECT_EQ(out.commitNew(), "cannot write " + late.string() + ": " + std::strerror(EEXIST));
  EXPECT_EQ(fileText(late), "came first");
  EXPECT_EQ(temporariesIn(scratch.dir()), std::vector<std::string>());
}

// A write that fails half way (here at the file size limit) is reported with
// its reason, and neither a torn file nor a temporary is left.
TEST(AtomicFile, AFailedWriteLeavesTheOldFileWhole) {
  const Scratch scratch("failed");
  const fs::path file = scratch.dir() / "menu.png";
  writeText(file, "old");
  rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // 100 bytes against a write of 1000. Only the soft limit is lowered, so it can be raised again
  // afterwards.
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process. Ignored, it lets the write return EFBIG instead.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the handler are restored, because both
  // apply to the whole process, including the test program's own output files.
  const std::string failure = writeFileAtomically(file, std::string(1000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, "cannot write " + file.string() + ": " + std::strerror(EFBIG));
  EXPECT_EQ(fileText(file), "old");
  EXPECT_EQ(temporariesIn(scratch.dir()), std::vector<std::string>());
}

}  // namespace
