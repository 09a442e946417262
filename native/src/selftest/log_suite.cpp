// The log suite: the entry format, the bounded append to the crash log with
// its trim, and both logs' handling of hard links at their file and at its
// temporary sibling.
#include "selftest/fixtures.h"
#include "selftest/suites.h"
#include "storage/crash_log.h"
#include "storage/log_entry.h"
#include "storage/safe_files.h"

#include <unistd.h>

namespace glimmora {

namespace {

// Runs the log code inside a fixture folder and gathers the results in one CheckList, whose total
// goes to part_passed. Entry formatting is checked in memory first, since the later file checks
// compare against exact formatted lines. The crash log goes through append_crash_log, which keeps
// earlier text, while the panic log goes through write_panic_entry, which replaces the whole file.
// The file steps build on the contents and names left by the steps before them, so their order
// matters.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// The size test comes first: with a text shorter than the ending, the subtraction would wrap
// around and substr would throw.
bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The fixed time 0 makes the result predictable: "LINKED" is stored as "[0] LINKED\n".
bool write_panic_entry(const std::string& path, std::string_view text) {
  return write_file_atomic(path, format_log_entry(0, text)).ok();
}

}  // namespace

bool self_test_log_policy() {
  FixtureDir fixture(fixture_prefix("log"));
  if (!fixture.ok()) return false;
  const std::string log = fixture.at("crash.log");
  const std::string panic = fixture.at("panic.log");
  CheckList checks;

  checks.add(format_log_entry(42, "boom") == "[42] boom\n");
  // A "\r\n" pair counts as one break, so these eight bytes give three separators, not four.
  checks.add(format_log_entry(42, std::string_view("a\r\nb\nc\rd", 8)) == "[42] a | b | c | d\n");
  // The explicit length 7 carries the text past its zero byte, and the split literal keeps the "c"
  // from being read as a further hex digit of \x1b.
  checks.add(format_log_entry(42, std::string_view("a\0b\x1b" "c\td", 7)) == "[42] a b c d\n");
  // A byte that is not UTF-8 becomes U+FFFD.
  checks.add(format_log_entry(42, "a\xff" "b") == "[42] a\xef\xbf\xbd" "b\n");
  std::string wide;
  // Four bytes a character make 20000 bytes, far above the 4128 an entry may reach here.
  for (int i = 0; i < 5000; ++i) wide += "\xf0\x9f\x98\x80";
  const std::string wide_entry = format_log_entry(7, wide);
  checks.add(contains(wide_entry, " [message truncated]"));
  checks.add(wide_entry.size() < 4129);
  checks.add(contains(format_log_entry(8, std::string(8292, '\n')), " [message truncated]"));

  const bool first = append_crash_log(log, "FIRST", 10).ok();
  checks.add(first && append_crash_log(log, "SECOND", 11).ok());
  checks.add(file_reads(log, "[10] FIRST\n[11] SECOND\n"));
  std::string large;
  // 14792 lines of 18 bytes plus the 14 of the last line are 266270 bytes, already above 262144
  // before the append, so the append has to trim from the front.
  for (int i = 0; i < 14792; ++i) large += "old filler record\n";
  large += "LAST-RETAINED\n";
  checks.add(write_plain_file(log, large));
  checks.add(append_crash_log(log, "NEW-DIAGNOSTIC", 12).ok());
  const std::string trimmed = read_plain_file(log).value_or("");
  checks.add(trimmed.rfind("[older log entries dropped]\n", 0) == 0);
  checks.add(contains(trimmed, "LAST-RETAINED\n"));
  checks.add(ends_with(trimmed, "[12] NEW-DIAGNOSTIC\n"));
  checks.add(!trimmed.empty() && trimmed.size() <= 262144);

  const bool blocked = make_fixture_dir(fixture.at("blocked"));
  const FileResult<> refused = append_crash_log(fixture.at("blocked"), "NOPE", 13);
  checks.add(blocked && !refused.ok() && refused.error().text == "crash.log is not a regular file");

  const std::string outside = fixture.at("outside.txt");
  const std::string linked = fixture.at("linked.log");
  // Both names share one file, so an append written in place would also change outside.txt.
  checks.add(write_plain_file(outside, "KEEP") && make_hard_link(outside, linked));
  checks.add(append_crash_log(linked, "HARDLINK", 14).ok());
  checks.add(file_reads(outside, "KEEP"));
  checks.add(contains(read_plain_file(linked).value_or(""), "KEEP[14] HARDLINK\n"));
  const std::string outside_tmp = fixture.at("outside-tmp.txt");
  // Now the temporary name is the shared one; writing through it would overwrite outside-tmp.txt.
  checks.add(write_plain_file(outside_tmp, "TMP-KEEP") && make_hard_link(outside_tmp, fixture.at("linked.log.tmp")));
  checks.add(append_crash_log(linked, "SECOND", 15).ok());
  checks.add(file_reads(outside_tmp, "TMP-KEEP"));
  const std::string relinked = read_plain_file(linked).value_or("");
  checks.add(contains(relinked, "[14] HARDLINK\n") && ends_with(relinked, "[15] SECOND\n"));

  checks.add(write_panic_entry(panic, "boom\r\nnext"));
  checks.add(file_reads(panic, "[0] boom | next\n"));
  std::string panics;
  for (int i = 0; i < 2000; ++i) panics += "PANIC";
  const std::string panic_entry = format_log_entry(0, panics);
  checks.add(write_file_atomic(panic, panic_entry).ok() && panic_entry.size() < 4129 &&
             contains(panic_entry, " [message truncated]"));
  const std::string panic_outside = fixture.at("panic-outside.txt");
  // The old panic log has to go first, since a hard link cannot be made over an existing name.
  checks.add(unlink(panic.c_str()) == 0 && write_plain_file(panic_outside, "KEEP") && make_hard_link(panic_outside, panic));
  checks.add(write_panic_entry(panic, "LINKED"));
  checks.add(file_reads(panic_outside, "KEEP") && file_reads(panic, "[0] LINKED\n"));
  const std::string panic_outside_tmp = fixture.at("panic-outside-tmp.txt");
  checks.add(write_plain_file(panic_outside_tmp, "TMP-KEEP") &&
             make_hard_link(panic_outside_tmp, fixture.at("panic.log.tmp")));
  checks.add(write_panic_entry(panic, "SECOND"));
  checks.add(file_reads(panic_outside_tmp, "TMP-KEEP") && path_absent(fixture.at("panic.log.tmp")) &&
             matches_second_entry(read_plain_file(panic).value_or("")));
  return part_passed(checks, 33);
}

}  // namespace glimmora
