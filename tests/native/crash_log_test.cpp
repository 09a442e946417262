/*
 * Checks the crash log from the inside out: the text of one entry, then appending and trimming on
 * a real file, then the log_crash command, which finds its folder through the environment. An
 * entry is "[millis] text" and one line feed, with line breaks in the message replaced; the
 * trimming and threading tests build on that one-line form. Threads that append at the same time
 * share crash_log_lock(), taken by the caller around each append.
 */
#include "base/command_bodies.h"
#include "base/json.h"
#include "storage/crash_log.h"
#include "storage/data_dir.h"
#include "storage/log_entry.h"

#include "storage_fixture.h"

#include <thread>

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

std::string repeat(const std::string& piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(LogEntry, SanitizingAndCutting) {
  // The mark is 20 bytes long, so text cut to 4,076 bytes comes to 4,096 again with it.
  const std::string cut = " [message truncated]";
  const std::string e_acute = "\xC3\xA9";
  struct Case {
    const char* why;
    std::string text;
    std::string want;  // the text between "] " and the line feed
  };
  // Two limits apply: 4,096 bytes of result and 8,192 characters of input. 4,095 bytes plus a
  // three-byte separator make 4,098 and are cut; 9,000 line feeds shrink to one separator but
  // still get the mark. With 4,075 bytes before two-byte characters, the cut at 4,076 would split
  // one, so it falls back to 4,075. The row of controls states its length because it holds a zero
  // byte.
  const std::vector<Case> cases = {
      {"plain", "boom", "boom"},
      {"each run of line breaks is one separator", "a\r\n\r\nb\nc\rd", "a | b | c | d"},
      {"breaks at both ends", "\nx\n", " | x | "},
      {"controls, DEL and C1 become spaces", std::string("a\0b\x1b" "c\td\x7f" "e\xC2\x85" "f", 12), "a b c d e f"},
      {"other characters pass", "\xE2\x82\xAC \xF0\x9F\x98\x80 |", "\xE2\x82\xAC \xF0\x9F\x98\x80 |"},
      {"bytes that are not UTF-8 become U+FFFD", "a\xFF" "b\xC3", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
      {"4,096 bytes are kept whole", std::string(4096, 'x'), std::string(4096, 'x')},
      {"4,097 bytes are cut to 4,076", std::string(4097, 'x'), std::string(4076, 'x') + cut},
      {"the cut never splits a character", std::string(4075, 'x') + repeat(e_acute, 20),
       std::string(4075, 'x') + cut},
      {"a break that would pass the limit cuts too", std::string(4095, 'x') + "\n", std::string(4076, 'x') + cut},
      {"8,192 characters are examined", std::string(8192, '\n'), " | "},
      {"the 8,193rd character cuts even a tiny text", std::string(9000, '\n'), " | " + cut},
  };
  for (const Case& c : cases) {
    const std::string entry = format_log_entry(42, c.text);
    EXPECT_EQ(entry, "[42] " + c.want + "\n") << c.why;
    EXPECT_TRUE(is_valid_utf8(entry)) << c.why;
  }
  const std::string wide = format_log_entry(7, repeat("\xF0\x9F\x98\x80", 5000));
  // 4,076 is a multiple of four, so 1,019 whole characters fill the cut exactly. The 4 is "[7] "
  // and the 1 is the line feed.
  EXPECT_EQ(wide.size(), 4 + 4076 + cut.size() + 1);
}

TEST(LogEntry, TimesAreUnsignedDecimals) {
  EXPECT_EQ(format_log_entry(0, "x"), "[0] x\n");
  // This value does not fit in 64 bits, so both the type and its printing have to be wider than
  // that.
  const LogMillis big = static_cast<LogMillis>(UINT64_MAX) * 1000u + 999u;
  EXPECT_EQ(format_log_entry(big, ""), "[18446744073709551615999] \n");
}

class CrashLogTest : public StorageTest {};

TEST_F(CrashLogTest, AppendsEntriesAndClearsAStaleTemporaryFile) {
  const std::string log = at("crash.log");
  ASSERT_TRUE(append_crash_log(log, "FIRST", 10));
  // Stands for the leftover of an interrupted write: it must neither block the next append nor get
  // into the log.
  put(log + ".tmp", "stale");
  ASSERT_TRUE(append_crash_log(log, "SECOND", 11));
  EXPECT_EQ(get(log), "[10] FIRST\n[11] SECOND\n");
  EXPECT_EQ(kind(log + ".tmp"), '-');
}

TEST_F(CrashLogTest, TrimKeepsTheWholeLinesOfTheNewestPart) {
  const std::string log = at("crash.log");
  const std::string entry = format_log_entry(12, "NEW");

  // Exactly at the limit with the new entry: nothing is dropped.
  const std::string full(kCrashLogMaxBytes - entry.size(), 'a');
  put(log, full);
  ASSERT_TRUE(append_crash_log(log, "NEW", 12));
  EXPECT_EQ(get(log), full + entry);

  // One byte more: the file keeps what follows the first line feed of its
  // last 192 KiB. Here a line begins exactly at the cut and goes too.
  const std::size_t cut_at = kCrashLogMaxBytes - entry.size() + 1 - kCrashLogKeptTail;
  // The filler and its line feed end right before cut_at, so CUT-LINE begins at the first kept
  // byte. The trim drops everything up to the first line feed in the tail, so this line goes
  // although it is whole.
  std::string old(cut_at - 1, 'o');
  old += '\n';
  old += "CUT-LINE\n";
  old += "KEPT-LINE\n";
  // Fills the file up to one byte more than leaves room for the new entry, counting the closing
  // line feed.
  old += std::string(kCrashLogMaxBytes - entry.size() + 1 - old.size() - 1, 'k');
  old += '\n';
  ASSERT_EQ(old.size(), kCrashLogMaxBytes - entry.size() + 1);
  put(log, old);
  ASSERT_TRUE(append_crash_log(log, "NEW", 12));
  const std::string trimmed = get(log);
  // The 9 skips CUT-LINE, eight characters, and its line feed.
  EXPECT_EQ(trimmed, std::string(kCrashLogDroppedMark) + old.substr(cut_at + 9) + entry);
  EXPECT_EQ(trimmed.find("CUT-LINE"), std::string::npos);
  EXPECT_LE(trimmed.size(), kCrashLogMaxBytes);

  // A tail without any line feed is dropped whole.
  put(log, std::string(kCrashLogMaxBytes, 'z'));
  ASSERT_TRUE(append_crash_log(log, "NEW", 12));
  EXPECT_EQ(get(log), std::string(kCrashLogDroppedMark) + entry);
}

TEST_F(CrashLogTest, ConcurrentAppendsUnderTheLockLoseNoEntry) {
  const std::string log = at("crash.log");
  constexpr int kThreads = 8;
  constexpr int kEach = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Held for one append and not for the whole loop, so that entries of different threads can
        // interleave.
        std::lock_guard<std::mutex> hold(crash_log_lock());
        ASSERT_TRUE(append_crash_log(log, "T" + std::to_string(t) + "-" + std::to_string(i), 1));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string content = get(log);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kEach; ++i) {
      // The closing line feed keeps "T1-1" from being found inside "T1-10".
      const std::string line = "[1] T" + std::to_string(t) + "-" + std::to_string(i) + "\n";
      EXPECT_NE(content.find(line), std::string::npos) << line;
    }
  }
  // With all 320 entries found above, this count also rules out doubled entries and stray lines.
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), kThreads * kEach);
}

// The command itself, on a data folder given by the test override.
TEST_F(CrashLogTest, TheCommandAlwaysAnswersNull) {
  EnvScope env;
  // The override is accepted only for a folder that holds this marker file.
  put(at(".glimmora-test-profile"), "");
  env.set(kTestDataDirEnv, root_.c_str());
  const auto run = [](const std::string& msg) {
    // Remains as the answer if the command never replies, which then fails the comparison.
    auto answer = std::make_shared<std::string>("(none)");
    CommandRequest request;
    request.name = "log_crash";
    request.reply = std::make_shared<CommandReply>();
    request.reply->deliver = [answer](bool ok, std::string json) { *answer = (ok ? "ok " : "err ") + json; };
    cmd_log_crash(request, msg);
    return *answer;
  };

  const LogMillis before = wall_clock_millis();
  EXPECT_EQ(run("JSERR boom\nat line 1"), "ok null");
  const std::string content = get(at("crash.log"));
  ASSERT_EQ(content.back(), '\n');
  const std::size_t close = content.find("] ");
  ASSERT_NE(close, std::string::npos);
  EXPECT_EQ(content.substr(close), "] JSERR boom | at line 1\n");
  // The digits between the brackets. The clock was read before the command ran, so the entry's
  // time cannot be earlier unless the clock is set back.
  EXPECT_GE(std::stoull(content.substr(1, close - 1)), static_cast<unsigned long long>(before));

  // A crash.log that is a folder is left alone; the answer stays null.
  ASSERT_EQ(rename(at("crash.log").c_str(), at("kept.log").c_str()), 0);
  ASSERT_EQ(mkdir(at("crash.log").c_str(), 0777), 0);
  EXPECT_EQ(run("tick"), "ok null");
  EXPECT_EQ(kind(at("crash.log")), 'd');

  // No data folder at all: still null.
  env.set(kTestDataDirEnv, nullptr);
  // kept.log is a regular file by now, so no data folder can be created below it.
  env.set("XDG_DATA_HOME", at("kept.log").c_str());
  EXPECT_EQ(run("tick"), "ok null");
}

}  // namespace
}  // namespace glimmora
