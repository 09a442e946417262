// The save suite: the recovery quarantine, the guarded file primitives, the
// exclusion between saving and resetting, the payload rules, reset targets
// and the reset order, the property-list escaping, the watermark parser and
// the data-folder rule. Eleven parts, run in order; the first that fails
// ends the suite.
#include "selftest/fixtures.h"
#include "selftest/save_messages.h"
#include "selftest/suites.h"
#include "services/plist_text.h"
#include "storage/bounded_read.h"
#include "storage/data_dir.h"
#include "storage/reset_save.h"
#include "storage/safe_files.h"
#include "storage/save_payload.h"
#include "storage/save_recovery.h"
#include "storage/save_store.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace glimmora {

namespace {

using namespace std::chrono_literals;

// Exercises the save code through small parts that return true when their expectations hold. The
// file parts each build their own fixture folder; the payload, message, property-list and
// watermark parts work on values in memory. The lock probe differs, since it uses the process-wide
// save_lock and reset_in_progress and starts threads, so it joins them and clears the flag before
// it returns. Inside the file parts, later checks rely on files left by earlier ones.
bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Computes the expected file name from label and content with recovery_name itself, so the checks
// look for a copy under the name that belongs to its bytes.
std::string rejected_name(const char* label, std::string_view bytes) { return recovery_name(label, bytes); }

// The second quarantine run must come after the first: it finds the same contents already kept and
// copies nothing.
bool check_save_quarantine() {
  FixtureDir fixture("glimmora-save-recovery");
  if (!fixture.ok()) return false;
  // Not UTF-8 and with a zero byte inside, to show that a copy is made byte for byte. The length 5
  // is explicit because of that zero.
  const std::string backup("\xff\x00\xfe" "AB", 5);
  const bool written = write_plain_file(fixture.at("state.json"), "{\"glim\":99999}") &&
                       write_plain_file(fixture.at("state.json.bak"), backup) &&
                       write_plain_file(fixture.at("state.chk"), "sealed-checkpoint");
  const bool copied = quarantine_rejected_saves(fixture.at("")) == 3;
  const std::string recovery = fixture.at("recovery") + "/";
  const bool state = file_reads(recovery + rejected_name("state", "{\"glim\":99999}"), "{\"glim\":99999}");
  const bool bak = file_reads(recovery + rejected_name("backup", backup), backup);
  const bool chk = file_reads(recovery + rejected_name("checkpoint", "sealed-checkpoint"), "sealed-checkpoint");
  const std::string readme = read_plain_file(recovery + "README.txt").value_or("");
  const bool told = contains(readme, "rejected") && contains(readme, "RESET");
  const bool once = quarantine_rejected_saves(fixture.at("")) == 0;
  return written && copied && state && bak && chk && told && once;
}

// Serves bytes from memory in place of a file and returns 0 at the end. The shared position
// survives copies of the callable; the bytes themselves are borrowed and must outlive it.
ByteSource memory_bytes(std::string_view bytes) {
  auto at = std::make_shared<std::size_t>(0);
  return [bytes, at](char* buffer, std::size_t size) -> long {
    const std::size_t n = std::min(size, bytes.size() - *at);
    bytes.copy(buffer, n, *at);
    *at += n;
    return static_cast<long>(n);
  };
}

// Written by a probe thread and read by the thread that runs the checks, hence the atomics. shared
// stands for a save's write; the two ended flags are set after the lock has been released.
struct LockProbe {
  std::atomic<bool> shared{false};
  std::atomic<bool> holder_ended{false};
  std::atomic<bool> waiter_ended{false};
};

// Plays a save that got the lock before the reset began. It reports while holding the lock, waits
// for the signal, and then writes.
void hold_save_lock_probe(LockProbe& probe, std::promise<bool> report, std::future<void> go) {
  {
    std::unique_lock<std::mutex> held(save_lock());
    // Read once, before reporting. The flag is true by the time of the write below, and a second
    // look would stop a save that had already started.
    const bool resetting = reset_in_progress().load();
    report.set_value(!resetting);
    // The time limit keeps a missing signal from blocking the suite for good.
    go.wait_for(2s);
    if (!resetting) probe.shared = true;
  }
  probe.holder_ended = true;
}

// Plays a save that comes too late: it looks at the flag after it has the lock, because the reset
// may have begun while it was waiting.
void wait_save_lock_probe(LockProbe& probe) {
  {
    std::unique_lock<std::mutex> held(save_lock());
    if (!reset_in_progress().load()) probe.shared = true;
  }
  probe.waiter_ended = true;
}

// Checks 27 to 29: a save that holds the lock finishes before a reset gets
// it, and a save that gets the lock after a reset began writes nothing.
void run_lock_probe(CheckList& checks) {
  // Both threads hold a reference to this local, so they have to be joined before it goes out of
  // scope.
  LockProbe probe;
  reset_in_progress() = false;
  std::promise<bool> report;
  std::future<bool> reported = report.get_future();
  std::promise<void> go;
  std::thread holder(hold_save_lock_probe, std::ref(probe), std::move(report), go.get_future());
  // Waits until the holder owns the lock; without this the reset could get there first and the
  // case would test nothing. get() is called only once the result is ready.
  checks.add(reported.wait_for(2s) == std::future_status::ready && reported.get());
  // Set before the signal, so the holder writes while a reset is already waiting.
  reset_in_progress() = true;
  go.set_value();
  {
    // Blocks until the holder lets go. The reset then clears what the save wrote, and a true value
    // after this point would mean a write behind the reset's back.
    std::unique_lock<std::mutex> held(save_lock());
    probe.shared = false;
  }
  holder.join();
  checks.add(probe.holder_ended && !probe.shared);

  reset_in_progress() = false;
  probe.shared = false;
  std::thread waiter;
  {
    std::unique_lock<std::mutex> held(save_lock());
    // Raised under the lock and before the thread starts, so the waiter cannot see the old value.
    reset_in_progress() = true;
    waiter = std::thread(wait_save_lock_probe, std::ref(probe));
  }
  // Joined outside the block: the waiter needs the lock, and joining while holding it would never
  // end.
  waiter.join();
  // Other code in this process reads the same flag, so it must not stay raised.
  reset_in_progress() = false;
  checks.add(probe.waiter_ended && !probe.shared);
}

bool check_save_filesystem_policy() {
  FixtureDir fixture(fixture_prefix("save-filesystem"));
  if (!fixture.ok()) return false;
  const std::string data = fixture.at("data");
  const std::string out = fixture.at("outside");
  const std::string keep = out + "/keep.txt";
  CheckList checks;

  checks.add(create_dir_all(data).ok() && make_fixture_dir(out) && write_keep_fixture(keep));
  checks.add(write_plain_file(data + "/bounded", "ABCD"));
  const FileResult<std::string> bounded = read_bounded_regular_file(data + "/bounded", 4);
  checks.add(bounded.ok() && bounded.value() == "ABCD");
  // The file has four bytes, so a limit of 3 refuses it, while the limit of 4 above is met
  // exactly.
  checks.add(!read_bounded_regular_file(data + "/bounded", 3).ok());
  const FileResult<std::string> exact = read_bounded_bytes(memory_bytes("ABCD"), 4);
  checks.add(exact.ok() && exact.value() == "ABCD");
  // A source does not tell its size in advance, so the fifth byte is noticed only while reading.
  const FileResult<std::string> grown = read_bounded_bytes(memory_bytes("ABCDE"), 4);
  checks.add(!grown.ok() && grown.error().text == "file grew beyond policy while reading");

  checks.add(make_fixture_dir(data + "/blocked.tmp") && write_keep_fixture(data + "/blocked.tmp/keep.txt"));
  // A filled folder at the temporary name must stop the write and stay as it is.
  checks.add(!write_temp_file(data + "/blocked.tmp", "NOPE").ok());
  checks.add(file_reads(data + "/blocked.tmp/keep.txt", "KEEP"));
  checks.add(make_fixture_dir(data + "/directory") && !check_regular_or_absent(data + "/directory").ok() &&
             !read_bounded_regular_file(data + "/directory", 10).ok());

  // From here two names lead to one file. Writing to the temporary name has to give it a file of
  // its own, or keep.txt would change too.
  checks.add(make_hard_link(keep, data + "/state.json.tmp"));
  checks.add(write_temp_file(data + "/state.json.tmp", "LOCAL").ok() && file_reads(data + "/state.json.tmp", "LOCAL"));
  checks.add(file_reads(keep, "KEEP"));
  checks.add(make_hard_link(keep, data + "/state.json"));
  // The rename swaps the name state.json to the new file and leaves the old one to keep.txt.
  checks.add(write_temp_file(data + "/replacement.tmp", "NEW").ok() &&
             rename_checked(data + "/replacement.tmp", data + "/state.json").ok());
  checks.add(file_reads(data + "/state.json", "NEW"));
  checks.add(file_reads(keep, "KEEP"));

  // A link in place of the recovery folder leads outside, so nothing may be copied through it.
  checks.add(make_symlink(out, data + "/recovery"));
  checks.add(quarantine_rejected_saves(data) == 0);
  checks.add(file_reads(keep, "KEEP") && path_absent(out + "/README.txt"));
  // Removes the link and not the folder it leads to; the quarantine can then make a real folder.
  checks.add(remove_reset_target(data + "/recovery").ok() && path_absent(data + "/recovery"));
  // One copy, because state.json is the sole save file in this folder.
  checks.add(quarantine_rejected_saves(data) == 1);
  checks.add(file_reads(data + "/recovery/" + rejected_name("state", "NEW"), "NEW"));
  checks.add(quarantine_rejected_saves(data) == 0);

  bool text_refused = false;
  if (write_plain_file(data + "/invalid-text", "\xff")) {
    // A bounded read accepts bytes that are not text; refusing them is left to check_save_text. If
    // the read itself fails, text_refused stays false.
    const FileResult<std::string> bytes = read_bounded_regular_file(data + "/invalid-text", 1);
    const std::optional<std::string> refused = bytes.ok() ? check_save_text(bytes.value()) : std::nullopt;
    text_refused = refused && *refused == "save file is not UTF-8";
  }
  checks.add(text_refused);
  // An absent file is a success that holds false, so the caller can tell it from an error.
  const FileResult<bool> absent = check_regular_or_absent(data + "/absent");
  checks.add(absent.ok() && !absent.value());
  run_lock_probe(checks);

  // A checked rename never replaces a folder, and the source stays.
  checks.add(write_temp_file(data + "/onto-folder.tmp", "X").ok() &&
             !rename_checked(data + "/onto-folder.tmp", data + "/directory").ok() &&
             file_reads(data + "/onto-folder.tmp", "X"));

  remove_tree(data + "/recovery");
  return part_passed(checks, 30);
}

bool check_save_payload_limits() {
  CheckList checks;
  // The validator returns an error text, so an empty optional means accepted.
  const auto accepted = [](std::string_view payload) { return !validate_save_payload(payload).has_value(); };
  checks.add(accepted("{}"));
  checks.add(accepted(" \n {\"ver\":2,\"hybrids\":[]} \t"));
  checks.add(!accepted(""));
  checks.add(!accepted("{\"broken\":"));
  checks.add(!accepted("null"));
  checks.add(!accepted("[]"));
  checks.add(!accepted("42"));
  // The 8 bytes before and 2 after the filling bring 16777206 to 16777216, exactly 16 MiB.
  const std::string padded = "{\"pad\":\"" + std::string(16777206, 'x') + "\"}";
  checks.add(padded.size() == 16777216 && accepted(padded));
  // This is no JSON either, so the wording shows that the size is reported first.
  const std::optional<std::string> over = validate_save_payload(std::string(16777217, 'x'));
  checks.add(over && contains(*over, "exceeds"));
  // One strict JSON text and nothing else.
  checks.add(!accepted("\xef\xbb\xbf{}"));
  checks.add(!accepted("{} {}"));
  checks.add(!accepted("{\"a\":1,}"));
  return part_passed(checks, 12);
}

// Links are placed both inside a removed folder and as a target themselves. keep.txt is read after
// both removals and shows that neither was followed.
bool check_reset_target_policy() {
  FixtureDir fixture(fixture_prefix("reset"));
  if (!fixture.ok()) return false;
  CheckList checks;
  checks.add(fixture.ok());
  checks.add(make_fixture_dir(fixture.at("outside")) && write_keep_fixture(fixture.at("outside/keep.txt")));
  checks.add(make_fixture_dir(fixture.at("regular")) && write_plain_file(fixture.at("regular/local.txt"), "LOCAL"));
  checks.add(make_symlink(fixture.at("outside"), fixture.at("regular/escape")));
  checks.add(make_symlink(fixture.at("outside"), fixture.at("linked-root")));
  checks.add(remove_reset_target(fixture.at("regular")).ok() && path_absent(fixture.at("regular")));
  checks.add(remove_reset_target(fixture.at("linked-root")).ok() && path_absent(fixture.at("linked-root")));
  checks.add(file_reads(fixture.at("outside/keep.txt"), "KEEP"));
  checks.add(write_plain_file(fixture.at("unexpected-file"), "FILE") &&
             remove_reset_target(fixture.at("unexpected-file")).ok() && path_absent(fixture.at("unexpected-file")));
  // Nothing to remove counts as success, so a reset can be repeated.
  checks.add(remove_reset_target(fixture.at("absent")).ok());
  return part_passed(checks, 10);
}

// Touches no disk: the plan is a list of paths, and the removal is replaced by a function that
// records them.
bool check_reset_plan() {
  CheckList checks;
  const std::string root = "glimmora-reset-plan-root/current";
  const std::string parent = "glimmora-reset-plan-root";
  const TextResult<std::vector<ResetTarget>> plan = reset_plan(root);
  // A failed plan becomes an empty list; the size tests stand before the indexing, so that ends in
  // a failed check.
  const std::vector<ResetTarget> targets = plan.ok() ? plan.value() : std::vector<ResetTarget>{};
  checks.add(targets.size() >= 10 && targets[0].path == root + "/state.json" && targets[7].path == root + "/recovery" &&
             targets[9].path == parent + "/com.vexlo.app");

  std::vector<std::string> attempted;
  // Refuses the path ending in "/photos" and lets the others succeed, to see where the run stops.
  const std::optional<std::string> failed = remove_reset_targets(targets, [&](const std::string& path) -> FileResult<> {
    attempted.push_back(path);
    if (path.size() >= 7 && path.substr(path.size() - 7) == "/photos") {
      return FileResult<>::failure(policy_error(FileErrorKind::invalid_input, "simulated reset denial"));
    }
    return Done{};
  });
  checks.add(failed && contains(*failed, "photos") && contains(*failed, "denial") &&
             *failed == "reset could not remove photos: simulated reset denial");
  // The refused path is the last one tried, so targets after a failure are left alone.
  checks.add(!attempted.empty() && attempted.back() == root + "/photos");

  // The whole plan: ten targets, the earlier version's folder ninth; a root
  // without a parent has no plan.
  checks.add(targets.size() == 10 && targets[8].path == parent + "/com.glimmora.app");
  const TextResult<std::vector<ResetTarget>> orphan = reset_plan("current");
  checks.add(!orphan.ok() && orphan.error() == "reset data directory has no parent");
  return part_passed(checks, 5);
}

// The operation name and the code are placed in one fixed form: "write" and 5 give "write failed
// (5)".
bool check_os_error_messages() {
  CheckList checks;
  const std::string write = os_failure_message("write", 5);
  const std::string clear = os_failure_message("clear", 5);
  checks.add(write == "write failed (5)");
  checks.add(write.rfind("write failed", 0) == 0);
  checks.add(clear == "clear failed (5)");
  checks.add(clear.rfind("clear failed", 0) == 0);
  return part_passed(checks, 4);
}

bool check_registry_error_messages() {
  CheckList checks;
  const std::string open = registry_key_open_message(5);
  const std::string remove = registry_value_delete_message(5);
  // Pairs a message with its wording before the code, so both go through the same three checks.
  for (const auto& [text, want] : {std::pair{open, std::string("autostart registry key open failed")},
                                   std::pair{remove, std::string("autostart registry value delete failed")}}) {
    checks.add(text == want + " (5)");
    checks.add(text.rfind(want, 0) == 0);
    checks.add(text.size() >= 3 && text.substr(text.size() - 3) == "(5)");
  }
  return part_passed(checks, 6);
}

bool check_autostart_plist_escaping() {
  CheckList checks;
  const auto escaped = [](std::string_view text, std::string_view want) {
    const TextResult<std::string> got = escape_plist_text(text);
    return got.ok() && got.value() == want;
  };
  checks.add(escaped("/Applications/Glimmora.app", "/Applications/Glimmora.app"));
  checks.add(escaped("A&B<C>D", "A&amp;B&lt;C&gt;D"));
  checks.add(escaped("\"quoted\" 'path'", "&quot;quoted&quot; &apos;path&apos;"));
  // The input is plain text, even when it looks escaped already, so its "&" is escaped again.
  checks.add(escaped("&amp;", "&amp;amp;"));
  checks.add(escaped("tab\tline\nreturn\r", "tab\tline\nreturn\r"));
  // XML 1.0 has no way to write this control character, while the tab and line breaks above are
  // allowed.
  checks.add(!escape_plist_text("bad\x01").ok());
  checks.add(!escape_plist_text("bad\xef\xbf\xbe").ok());
  const TextResult<std::string> plist = compose_launch_agent_plist("/Applications/Glimmora.app/Contents/MacOS/glimmora");
  checks.add(plist.ok() &&
             contains(plist.value(),
                      "<key>ProgramArguments</key><array><string>/Applications/Glimmora.app/Contents/MacOS/glimmora</string></array>") &&
             contains(plist.value(), "<key>RunAtLoad</key><true/>"));
  // The program path must be escaped on its way into the property list, or this one would break
  // the XML.
  const TextResult<std::string> awkward = compose_launch_agent_plist("/Users/A&B/<Glimmora>");
  checks.add(awkward.ok() && contains(awkward.value(), "<string>/Users/A&amp;B/&lt;Glimmora&gt;</string>"));
  checks.add(!compose_launch_agent_plist("bad\x01").ok());
  // U+FFFF and bytes that are not UTF-8 cannot be written either.
  checks.add(!escape_plist_text("bad\xef\xbf\xbf").ok());
  // The first byte of a two-byte character whose second is missing.
  checks.add(!escape_plist_text("bad\xc3").ok());
  return part_passed(checks, 12);
}

bool check_save_watermark_parse() {
  CheckList checks;
  const auto parsed = [](std::u16string_view units, std::uint64_t want) {
    const TextResult<std::uint64_t> got = parse_save_watermark(units);
    return got.ok() && got.value() == want;
  };
  const auto refused = [](std::u16string_view units, std::string_view text) {
    const TextResult<std::uint64_t> got = parse_save_watermark(units);
    return !got.ok() && got.error() == text;
  };
  const std::string_view invalid = "save registry watermark is not a valid sequence";
  checks.add(parsed(u"42", 42));
  // Twenty digits and a zero unit. The length is given because a view made from the literal alone
  // would end before the zero.
  checks.add(parsed(std::u16string_view(u"18446744073709551615\0", 21), std::numeric_limits<std::uint64_t>::max()));
  checks.add(refused(std::u16string_view(u"\0", 1), "save registry watermark is empty"));
  checks.add(refused(std::u16string_view(u"12x\0", 4), invalid));
  checks.add(parsed(u"+7", 7));
  // U+3000 is a space outside ASCII, and it is trimmed like the others.
  checks.add(parsed(u" \t42\u3000", 42));
  // What follows the zero is ignored, so the "x" does no harm here, unlike in "12x" above.
  checks.add(parsed(std::u16string_view(u"5\0x", 3), 5));
  checks.add(refused(std::u16string_view(u"4\xD800", 2), "save registry watermark is not valid UTF-16"));
  checks.add(refused(u"18446744073709551616", invalid));
  return part_passed(checks, 9);
}

// The root has to be an object: strings and true are refused although they are valid JSON, and
// spaces around the object are accepted.
bool check_save_payload_roots() {
  CheckList checks;
  checks.add(!validate_save_payload("{\"glim\":20}").has_value());
  checks.add(validate_save_payload("null").has_value());
  checks.add(validate_save_payload("[]").has_value());
  checks.add(validate_save_payload("\"text\"").has_value());
  checks.add(validate_save_payload("true").has_value());
  checks.add(!validate_save_payload(" {\"glim\":{}} ").has_value());
  return part_passed(checks, 6);
}

// The first call creates the folder and returns the path as given, and the second accepts what is
// there. A file or a link at the path is refused, even when the link leads to a real folder.
bool check_data_directory_policy() {
  FixtureDir fixture(fixture_prefix("data-directory"));
  if (!fixture.ok()) return false;
  CheckList checks;
  checks.add(fixture.ok());
  const std::string regular = fixture.at("regular");
  const TextResult<std::string> made = ensure_data_dir(regular);
  checks.add(made.ok() && made.value() == regular && !path_absent(regular));
  checks.add(ensure_data_dir(regular).ok());
  checks.add(write_plain_file(fixture.at("file"), "FILE"));
  checks.add(!ensure_data_dir(fixture.at("file")).ok());
  checks.add(make_fixture_dir(fixture.at("outside")) && write_keep_fixture(fixture.at("outside/keep.txt")));
  checks.add(make_symlink(fixture.at("outside"), fixture.at("linked-data")));
  checks.add(!ensure_data_dir(fixture.at("linked-data")).ok());
  checks.add(file_reads(fixture.at("outside/keep.txt"), "KEEP"));
  // Missing ancestors are created too.
  const std::string nested = fixture.at("regular/nested/deeper");
  const TextResult<std::string> deep = ensure_data_dir(nested);
  checks.add(deep.ok() && deep.value() == nested && !path_absent(nested));
  return part_passed(checks, 10);
}

}  // namespace

// The parts are joined with &&, so a failure leaves the later ones unrun, and a new part counts
// once it is added to this chain.
bool self_test_save_policy() {
  // Stops at the first part that fails.
  return check_save_quarantine() && check_save_filesystem_policy() && check_save_payload_limits() &&
         check_reset_target_policy() && check_reset_plan() && check_os_error_messages() &&
         check_registry_error_messages() && check_autostart_plist_escaping() && check_save_watermark_parse() &&
         check_save_payload_roots() && check_data_directory_policy();
}

}  // namespace glimmora
