/*
 * Checks how a panic is worded and where its report lands on disk. The first tests compare text
 * only: the same panic data goes through the report, log entry and stderr formatters. The fixture
 * tests then steer the folder choice through TMPDIR and XDG_RUNTIME_DIR and inspect the files that
 * write_panic_log leaves. One test reuses a single log path for three writes, so each block has to
 * remove the previous entry first.
 */
#include "storage/log_entry.h"
#include "storage/panic_log.h"

#include "storage_fixture.h"

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

TEST(PanicLog, ReportText) {
  EXPECT_EQ(format_panic_info({"src/a.cpp", 12, 5, "boom"}), "panicked at src/a.cpp:12:5:\nboom");
  EXPECT_EQ(format_panic_info({"src/a.cpp", 12, 5, std::nullopt}), "panicked at src/a.cpp:12:5");
  // The log entry folds every line break of the report into " | " and ends with a single newline,
  // so one panic stays one line.
  EXPECT_EQ(format_log_entry(0, format_panic_info({"a.cpp", 1, 2, "x\ny"})), "[0] panicked at a.cpp:1:2: | x | y\n");
}

TEST(PanicLog, StderrLine) {
  EXPECT_EQ(panic_stderr_line({"a.cpp", 1, 2, "no\ndisplay"}, {"/run/x/glimmora-panic.log", {}}),
            "glimmora: panic: no | display (at a.cpp:1:2; report in /run/x/glimmora-panic.log)\n");
  EXPECT_EQ(panic_stderr_line({"a.cpp", 1, 2, "boom"}, {std::nullopt, "no private runtime folder: x"}),
            "glimmora: panic: boom (at a.cpp:1:2; no panic log: no private runtime folder: x)\n");
}

class PanicLogTest : public StorageTest {
 protected:
  // Uses lstat so that a link reports its own type, not its target's; a failed call gives 0, which
  // matches no file type.
  static mode_t mode_of(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
  }
};

// TMPDIR holds the report only when it is the user's own private folder;
// anything else (unset, relative, shared, a link) leaves it to the runtime
// folder.
TEST_F(PanicLogTest, Folder) {
  EnvScope env;
  ASSERT_EQ(mkdir(at("run").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(at("tmp").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(at("shared").c_str(), 01777), 0);
  // The umask filters the mode given to mkdir, so chmod sets the shared bits again to get exactly
  // 01777.
  ASSERT_EQ(chmod(at("shared").c_str(), 01777), 0);
  ASSERT_EQ(symlink(at("tmp").c_str(), at("link").c_str()), 0);
  env.set("XDG_RUNTIME_DIR", at("run").c_str());
  env.set("TMPDIR", at("tmp").c_str());
  EXPECT_EQ(panic_log_folder().path, at("tmp"));
  // The "(unset)" marker becomes a null pointer below, which keeps a missing variable apart from
  // an empty one.
  for (const std::string& tmp : {std::string("(unset)"), std::string(), std::string("relative"), at("shared"), at("link")}) {
    env.set("TMPDIR", tmp == "(unset)" ? nullptr : tmp.c_str());
    EXPECT_EQ(panic_log_folder().path, at("run")) << tmp;
  }
}

TEST_F(PanicLogTest, PrivateFileReplacedNeverFollowed) {
  EnvScope env;
  env.set("TMPDIR", root_.c_str());
  const std::string log = at("glimmora-panic.log");
  put(at("other"), "KEEP");
  ASSERT_EQ(link(at("other").c_str(), log.c_str()), 0);
  PanicLogWritten first = write_panic_log({"a.cpp", 1, 2, "first"});
  EXPECT_EQ(first.path, log) << first.error;
  EXPECT_EQ(get(log), "[0] panicked at a.cpp:1:2: | first\n");
  EXPECT_EQ(get(at("other")), "KEEP") << "a hard-linked report is replaced, not written through";
  EXPECT_EQ(mode_of(log) & 07777, 0600u);

  ASSERT_EQ(unlink(log.c_str()), 0);
  ASSERT_EQ(symlink(at("other").c_str(), log.c_str()), 0);
  put(at("glimmora-panic.log.tmp"), "stale");
  EXPECT_EQ(write_panic_log({"b.cpp", 3, 4, "second"}).path, log);
  EXPECT_EQ(get(log), "[0] panicked at b.cpp:3:4: | second\n");
  EXPECT_TRUE(S_ISREG(mode_of(log))) << "the link itself is replaced";
  EXPECT_EQ(get(at("other")), "KEEP") << "never written through a link";
  EXPECT_EQ(kind(at("glimmora-panic.log.tmp")), '-');

  ASSERT_EQ(unlink(log.c_str()), 0);
  // A folder at the log's name makes the final replacement fail, which exercises the error text
  // and the removal of the temporary file.
  ASSERT_EQ(mkdir(log.c_str(), 0700), 0);
  PanicLogWritten refused = write_panic_log({"c.cpp", 5, 6, "third"});
  EXPECT_FALSE(refused.path);
  EXPECT_NE(refused.error.find("cannot replace " + log), std::string::npos) << refused.error;
  EXPECT_EQ(kind(at("glimmora-panic.log.tmp")), '-') << "no temporary file left behind";
}

}  // namespace
}  // namespace glimmora
