/*
 * Checks the save store from its pure rules up to whole folders: payload validation, checkpoint
 * parsing and acceptance, then saves, loads and the copying aside of rejected files. A save puts
 * the new payload in state.json, moves an accepted older one to state.json.bak and records hashes
 * and a sequence number in state.chk; a load tries the state, then the backup, against that
 * record. The tests share a per-process cache of the last good payload, so clearing it stands for
 * a new process. Most folder tests plant files by hand to imitate a save that was cut off or
 * edited.
 */
#include "storage/save_checkpoint.h"
#include "storage/save_payload.h"
#include "storage/save_recovery.h"
#include "storage/save_store.h"

#include "save_fixture.h"

#include <limits>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::SaveStoreTest;

// The tests compare these texts whole, so a reworded error in the store fails here even when the
// refusal itself still works.
constexpr const char* kNotJson = "save payload is not valid JSON";
constexpr const char* kRoot = "save payload root must be an object";
constexpr const char* kNotFile = "save path is not a regular file";
constexpr const char* kBound = "save file is not a bounded regular file";

// The object is the first level and the arrays supply the rest: nested(127) is one object around
// 126 arrays. Needs at least 2 levels, because nested(1) would leave the key without a value and
// fail as bad JSON for the wrong reason.
std::string nested(int levels) { return "{\"a\":" + std::string(static_cast<std::size_t>(levels - 1), '[') + std::string(static_cast<std::size_t>(levels - 1), ']') + "}"; }

TEST(SavePayload, ValidationTable) {
  // The wrapper around the padding is 10 bytes, 8 before it and 2 after, so 16777206 + 10 =
  // 16777216, which is 16 * 1024 * 1024. The next size up, 16777217, is the refused case in the
  // table.
  const std::string exact = "{\"pad\":\"" + std::string(16777206, 'x') + "\"}";
  ASSERT_EQ(exact.size(), 16777216u);
  struct Case {
    std::string payload;
    const char* error;  // nullptr: accepted
    const char* why;
  } cases[] = {
      {"{}", nullptr, "the smallest object"},
      {" \n {\"ver\":2,\"hybrids\":[]} \t", nullptr, "white space around the root"},
      {exact, nullptr, "exactly 16 MiB"},
      {std::string(16777217, 'x'), "save payload exceeds 16 MiB", "size is tested before the JSON"},
      {"", kNotJson, "empty"},
      {"{\"broken\":", kNotJson, "cut off"},
      {"{} {}", kNotJson, "a second value"},
      {"{}\f", kNotJson, "form feed is not JSON white space"},
      {std::string("{\"a\":\"x\0y\"}", 11), kNotJson, "a NUL byte never ends the input"},
      {std::string("{}\0", 3), kNotJson, "a NUL after the value"},
      {"{\"a\":\"\xff\"}", kNotJson, "invalid UTF-8 inside a string"},
      {"\xef\xbb\xbf{}", kNotJson, "a byte order mark"},
      {nested(127), nullptr, "127 levels"},
      {nested(128), kNotJson, "128 levels"},
      {"null", kRoot, "null root"},
      {"[]", kRoot, "array root"},
      {"42", kRoot, "number root"},
      {"\"text\"", kRoot, "string root"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = validate_save_payload(c.payload);
    if (c.error == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.why << ": " << got.value_or("");
    } else {
      // The fallback text makes a payload that was wrongly accepted show up as a readable mismatch
      // instead of reading an empty optional.
      EXPECT_EQ(got.value_or("accepted"), c.error) << c.why;
    }
  }
  // The text check names bad UTF-8 as such, while the payload validation above reports the same
  // kind of byte as invalid JSON. The second input holds a proper two-byte character and must
  // pass.
  EXPECT_EQ(check_save_text("\xff").value_or(""), "save file is not UTF-8");
  EXPECT_FALSE(check_save_text("{\"k\":\"\xc3\xa9\"}").has_value());
}

// These values reach the disk: the hash is stored in checkpoints and forms part of recovery file
// names. A changed hash would leave existing checkpoints matching nothing and give already copied
// files new names.
TEST(SavePayload, HashAndNames) {
  EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cULL);
  // Padding to 16 digits keeps names the same length whatever the hash; 0xabc gets 13 leading
  // zeros.
  EXPECT_EQ(hex16(0xabcULL), "0000000000000abc");
  EXPECT_EQ(recovery_name("backup", "a"), "rejected-backup-af63dc4c8601ec8c.txt");
  EXPECT_EQ(kRecoveryReadme.size(), 202u);
}

// A checkpoint needs an unsigned integer for both cur and seq, or it counts as unusable. A bad
// prev only drops prev, so the rest of the record still serves.
TEST(SaveCheckpointRules, ParseTable) {
  struct Case {
    std::string bytes;
    // The fields are seq, cur, prev in that order, unlike the written text, which starts with cur.
    // An empty value means the bytes must not parse.
    std::optional<SaveCheckpoint> want;
    const char* why;
  } cases[] = {
      {"{\"cur\":5,\"prev\":null,\"seq\":1}", SaveCheckpoint{1, 5, std::nullopt}, "as written"},
      {" {\"seq\":2,\"cur\":7,\"prev\":6,\"x\":[1]} ", SaveCheckpoint{2, 7, 6}, "any key order, other keys ignored"},
      {"{\"cur\":5,\"seq\":18446744073709551615,\"prev\":\"6\"}", SaveCheckpoint{std::numeric_limits<std::uint64_t>::max(), 5, std::nullopt},
       "largest seq; a text prev counts as absent"},
      {"{\"cur\":5,\"seq\":3,\"prev\":-1}", SaveCheckpoint{3, 5, std::nullopt}, "negative prev is absent"},
      {"{\"cur\":5}", std::nullopt, "no seq"},
      {"{\"seq\":1}", std::nullopt, "no cur"},
      {"{\"cur\":5,\"seq\":-1}", std::nullopt, "negative seq"},
      {"{\"cur\":5,\"seq\":1.0}", std::nullopt, "fractional form"},
      {"{\"cur\":5,\"seq\":1e2}", std::nullopt, "exponent form"},
      {"{\"cur\":5,\"seq\":18446744073709551616}", std::nullopt, "seq past 64 bits"},
      {"GMENC1:{\"cur\":5,\"seq\":1}", std::nullopt, "unusable prefix"},
      {"sealed-checkpoint", std::nullopt, "not JSON"},
      {"[1,2]", std::nullopt, "not an object"},
      {"{\"cur\":5,\"seq\":1,\"k\":\"\xff\"}", std::nullopt, "not UTF-8"},
  };
  for (const Case& c : cases) {
    std::optional<SaveCheckpoint> got = parse_checkpoint(c.bytes);
    // Presence is compared first, so the field checks below never read a missing result; cases
    // that expect no checkpoint end at the continue.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.why;
    if (!got) continue;
    EXPECT_EQ(got->seq, c.want->seq) << c.why;
    EXPECT_EQ(got->cur, c.want->cur) << c.why;
    EXPECT_EQ(got->prev, c.want->prev) << c.why;
  }
}

// The text is accepted when its hash equals cur or prev, when there is no checkpoint, or when seq
// is 2 or less. The seq 3 and seq 2 cases differ only in that number and pin the edge.
TEST(SaveCheckpointRules, AcceptanceOrder) {
  // Each case judges the text "A", so a is the matching hash and b stands for some other payload.
  const std::uint64_t a = fnv1a_64("A"), b = fnv1a_64("B");
  struct Case {
    std::optional<SaveCheckpoint> checkpoint;
    bool want;
    const char* why;
  } cases[] = {
      {std::nullopt, true, "no checkpoint"},
      {SaveCheckpoint{9, a, std::nullopt}, true, "cur matches"},
      {SaveCheckpoint{9, b, a}, true, "prev matches"},
      {SaveCheckpoint{9, b, std::nullopt}, false, "neither, no prev"},
      {SaveCheckpoint{3, b, b}, false, "neither at seq 3"},
      {SaveCheckpoint{2, b, b}, true, "seq 2 accepts anything"},
      {SaveCheckpoint{0, b, std::nullopt}, true, "seq 0 accepts anything"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkpoint_accepts(c.checkpoint, "A"), c.want) << c.why;
}

TEST_F(SaveStoreTest, GenerationsAndCheckpointAcrossSaves) {
  // save_state returns an error text, so no value means success. The first save has nothing to
  // rotate, hence no backup and a null prev.
  ASSERT_FALSE(save_state("{\"n\":1}").has_value());
  EXPECT_EQ(get(at("state.json")), "{\"n\":1}");
  EXPECT_EQ(kind(at("state.json.bak")), '-');
  EXPECT_EQ(get(at("state.chk")), checkpoint_text(1, "{\"n\":1}"));

  // The cache still holds n=1 from the save before, which is where the prev hash comes from.
  ASSERT_FALSE(save_state("{\"n\":2}").has_value());
  EXPECT_EQ(get(at("state.json.bak")), "{\"n\":1}");
  EXPECT_EQ(get(at("state.chk")), checkpoint_text(2, "{\"n\":2}", "{\"n\":1}"));

  // A new process has an empty cache: prev is null although state.json
  // existed, and seq keeps counting.
  save_cache_clear();
  ASSERT_FALSE(save_state("{\"n\":3}").has_value());
  EXPECT_EQ(get(at("state.chk")), checkpoint_text(3, "{\"n\":3}"));
  // The old state is rotated even with an empty cache, since its hash is the cur of the checkpoint
  // on disk; only prev is lost.
  EXPECT_EQ(get(at("state.json.bak")), "{\"n\":2}");

  // Leftover temporary files of a failed save (files or links) are cleared.
  put(at("state.json.tmp"), "junk");
  // This temporary name links to the live state. Writing through it would overwrite state.json
  // with checkpoint text, so the link itself has to go, not its target.
  ASSERT_EQ(symlink(at("state.json").c_str(), at("state.chk.tmp").c_str()), 0);
  put(at("state.json.bak.tmp"), "junk");
  ASSERT_FALSE(save_state("{\"n\":4}").has_value());
  // The exact listing proves that all three leftovers are gone and that the save left none of its
  // own.
  EXPECT_EQ(names_in(root_), (std::vector<std::string>{".glimmora-test-profile", "state.chk", "state.json", "state.json.bak"}));
  EXPECT_EQ(get(at("state.chk")), checkpoint_text(4, "{\"n\":4}", "{\"n\":3}"));

  TextResult<std::string> loaded = load_state();
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value(), "{\"n\":4}");
}

// Each case plants one obstacle and expects its own error text. The size cases are one byte past
// the limit: 4097 against 4096, and 25165825 against 24 * 1024 * 1024 = 25165824. At the largest
// sequence number, adding one would wrap to 0, and a checkpoint with seq 0 accepts any state, so
// that save is refused.
TEST_F(SaveStoreTest, SaveRefusalsTable) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and get the folder as an argument, so the table can be built
    // before any case runs.
    std::function<void(const std::string& root)> arrange;
    std::string payload;
    const char* error;
  } cases[] = {
      {"invalid payload", [](const std::string&) {}, "[]", kRoot},
      {"state.json is a folder", [](const std::string& r) { mkdir((r + "/state.json").c_str(), 0777); }, "{}", kNotFile},
      {"backup is a link", [](const std::string& r) { symlink("/etc/hostname", (r + "/state.json.bak").c_str()); }, "{}", kNotFile},
      {"checkpoint is a pipe", [](const std::string& r) { mkfifo((r + "/state.chk").c_str(), 0666); }, "{}", kNotFile},
      {"checkpoint over 4 KiB", [](const std::string& r) { put(r + "/state.chk", std::string(4097, ' ')); }, "{}", kBound},
      {"state.json over 24 MiB", [](const std::string& r) { put(r + "/state.json", ""); truncate((r + "/state.json").c_str(), 25165825); }, "{}", kBound},
      {"temporary name is a folder", [](const std::string& r) { mkdir((r + "/state.json.tmp").c_str(), 0777); }, "{}", "temporary file leaf is not a regular file"},
      {"sequence at its end", [](const std::string& r) { put(r + "/state.chk", "{\"cur\":1,\"prev\":null,\"seq\":18446744073709551615}"); }, "{}",
       "save checkpoint sequence exhausted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all is needed because some cases leave a folder under a file's name. For a link it
    // removes the link and leaves the target alone.
    std::filesystem::remove_all(root_ + "/state.json");
    for (const char* n : {"state.json.bak", "state.chk", "state.json.tmp", "state.chk.tmp"}) std::filesystem::remove_all(root_ + "/" + n);
    c.arrange(root_);
    EXPECT_EQ(save_state(c.payload).value_or("saved"), c.error);
    // A refused payload must not enter the cache, or a later checkpoint could name as prev
    // something that was never stored.
    EXPECT_FALSE(save_cache_copy().has_value());
  }
}

// During a reset a save reports success but does nothing. The second call shows that the flag is
// tested before the payload, since text that is not JSON gives no error either.
TEST_F(SaveStoreTest, SaveDuringResetWritesNothing) {
  reset_in_progress().store(true);
  EXPECT_FALSE(save_state("{\"n\":1}").has_value());
  EXPECT_FALSE(save_state("not even JSON").has_value());
  EXPECT_EQ(names_in(root_), (std::vector<std::string>{".glimmora-test-profile"}));
}

// The load of every arrangement of generations and checkpoint: the answer,
// and what the recovery folder holds afterwards.
TEST_F(SaveStoreTest, LoadAcceptanceTable) {
  // Three distinct valid payloads, so the answer shows which file it came from. Example: with
  // state c, backup b and a checkpoint of seq 7, cur b, prev a, the state matches neither hash and
  // 7 is past the lenient range, so the backup is answered.
  const std::string a = "{\"glim\":1}", b = "{\"glim\":2}", c = "{\"glim\":3}";
  const auto copy_of = [](const char* label, const std::string& bytes) { return recovery_name(label, bytes); };
  struct Case {
    const char* what;
    // A missing value means the file is not created at all, which differs from an empty file.
    std::optional<std::string> state, backup, checkpoint;
    std::string answer;
    std::vector<std::string> recovery;  // sorted names; empty: no folder
  } cases[] = {
      {"fresh folder", {}, {}, {}, "{}", {}},
      {"no checkpoint", a, b, {}, a, {}},
      {"cur names state", a, b, checkpoint_text(7, a, b.c_str()), a, {}},
      {"cur names backup (save cut before its checkpoint)", c, b, checkpoint_text(7, b, a.c_str()), b,
       {copy_of("state", c), "README.txt"}},
      {"prev names state", a, b, checkpoint_text(7, c, a.c_str()), a, {}},
      {"seq 2 takes any valid state", c, b, checkpoint_text(2, a), c, {}},
      {"checkpoint not JSON counts as none", c, {}, std::string("sealed"), c, {}},
      {"checkpoint with unusable prefix counts as none", c, {}, "GMENC1:" + checkpoint_text(9, a), c, {}},
      {"checkpoint without cur counts as none", c, {}, std::string("{\"seq\":9}"), c, {}},
      // A state passed over for the backup is kept aside: the next save replaces it.
      {"hand-edited state at seq 9", c, b, checkpoint_text(9, b, a.c_str()), b, {copy_of("state", c), "README.txt"}},
      {"unusable state is skipped", "GMENC1:" + a, b, {}, b, {copy_of("state", "GMENC1:" + a), "README.txt"}},
      {"non-UTF-8 state is skipped", std::string("{\"k\":\"\xff\"}"), b, {}, b,
       {copy_of("state", std::string("{\"k\":\"\xff\"}")), "README.txt"}},
      {"torn state is skipped", std::string("{\"glim\":"), b, {}, b, {copy_of("state", "{\"glim\":"), "README.txt"}},
      {"nothing matches at seq 9", a, b, checkpoint_text(9, c),
       "{}", {copy_of("backup", b), copy_of("checkpoint", checkpoint_text(9, c)), copy_of("state", a), "README.txt"}},
      {"rejected files are copied without content checks", "GMENC1:" + a, std::string("\xff\x00\xfe" "AB", 5), {},
       "{}", {copy_of("backup", std::string("\xff\x00\xfe" "AB", 5)), copy_of("state", "GMENC1:" + a), "README.txt"}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    for (const char* n : {"state.json", "state.json.bak", "state.chk", "recovery"}) std::filesystem::remove_all(root_ + "/" + n);
    // Without this the payload loaded by the case before would still be cached, and the cache
    // check at the end of the loop would prove nothing for the cases that answer "{}".
    save_cache_clear();
    if (cs.state) put(at("state.json"), *cs.state);
    if (cs.backup) put(at("state.json.bak"), *cs.backup);
    if (cs.checkpoint) put(at("state.chk"), *cs.checkpoint);
    LoadReport report;
    TextResult<std::string> loaded = load_state(&report);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), cs.answer);
    // What the player is told: a state that was there and not answered was
    // passed over, and has its copy in "recovery".
    const bool passed = cs.state && cs.answer != *cs.state;
    EXPECT_EQ(report.state_passed_over, passed ? "damaged or changed outside the game" : "");
    EXPECT_EQ(report.state_kept_aside, passed);
    // The source is worked out by comparing texts, which is sound only while no case gives the
    // state and the backup the same content.
    EXPECT_EQ(report.loaded, cs.state && cs.answer == *cs.state     ? LoadedFrom::state
                             : cs.backup && cs.answer == *cs.backup ? LoadedFrom::backup
                                                                    : LoadedFrom::none);
    std::vector<std::string> want = cs.recovery;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names_in(at("recovery")), want);
    EXPECT_EQ(save_cache_copy().has_value(), cs.answer != "{}");
    // The rejected generations stay where they are.
    if (cs.state) {
      EXPECT_EQ(get(at("state.json")), *cs.state);
    }
  }
}

TEST_F(SaveStoreTest, LoadSkipsLinksAndOversizedGenerations) {
  // The link target is valid JSON and there is no checkpoint, so following the link would load it;
  // the "{}" answer below shows that it was not followed.
  put(at("elsewhere.json"), "{\"far\":1}");
  ASSERT_EQ(symlink(at("elsewhere.json").c_str(), at("state.json").c_str()), 0);
  put(at("state.json.bak"), "");
  ASSERT_EQ(truncate(at("state.json.bak").c_str(), 25165825), 0);
  LoadReport report;
  TextResult<std::string> loaded = load_state(&report);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value(), "{}");
  // Neither could be read, so there is nothing to copy and no folder.
  EXPECT_EQ(kind(at("recovery")), '-');
  EXPECT_EQ(report.state_passed_over, "save file is not a bounded regular file");
  EXPECT_FALSE(report.state_kept_aside);
  EXPECT_EQ(report.loaded, LoadedFrom::none);
}

TEST_F(SaveStoreTest, QuarantineCopiesOnceAndKeepsReadme) {
  put(at("state.json"), "{\"glim\":99999}");
  put(at("state.json.bak"), std::string("\xff\x00\xfe" "AB", 5));
  put(at("state.chk"), "sealed-checkpoint");
  // The result counts new copies only: three generations, with the README left out of the count.
  EXPECT_EQ(quarantine_rejected_saves(root_), 3u);
  EXPECT_EQ(get(at("recovery/" + recovery_name("state", "{\"glim\":99999}"))), "{\"glim\":99999}");
  EXPECT_EQ(get(at("recovery/" + recovery_name("backup", std::string("\xff\x00\xfe" "AB", 5)))), std::string("\xff\x00\xfe" "AB", 5));
  EXPECT_EQ(get(at("recovery/" + recovery_name("checkpoint", "sealed-checkpoint"))), "sealed-checkpoint");
  EXPECT_EQ(get(at("recovery/README.txt")), std::string(kRecoveryReadme));

  put(at("recovery/README.txt"), "edited by the user");
  // Copy names come from the content hash, so unchanged files are found to be copied already and
  // nothing is written. The user's README is kept too.
  EXPECT_EQ(quarantine_rejected_saves(root_), 0u);
  EXPECT_EQ(get(at("recovery/README.txt")), "edited by the user");
  EXPECT_EQ(names_in(at("recovery")).size(), 4u);  // no temporary file left behind
}

// "{}" would let the page save over the only copies: a rejected generation
// that cannot be copied aside makes the load fail instead.
TEST_F(SaveStoreTest, LoadFailsWhenARejectedGenerationCannotBeCopied) {
  const std::string a = "{\"glim\":1}";
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("state.json"), a);
  // Seq 9 with a foreign cur and no prev rejects the state, so the load has to copy it aside
  // before it may answer.
  put(at("state.chk"), checkpoint_text(9, "{\"other\":1}"));

  // First obstacle: the recovery folder is a link. The copy must fail, and nothing may appear in
  // the folder it points to.
  ASSERT_EQ(symlink(at("outside").c_str(), at("recovery").c_str()), 0);
  TextResult<std::string> linked = load_state();
  EXPECT_EQ(linked.ok() ? linked.value() : linked.error(), "save recovery copy failed");
  EXPECT_EQ(names_in(at("outside")), std::vector<std::string>{});

  ASSERT_EQ(unlink(at("recovery").c_str()), 0);
  ASSERT_EQ(mkdir(at("recovery").c_str(), 0777), 0);
  // Second obstacle: a folder already sits under the exact name the copy would take.
  ASSERT_EQ(mkdir(at("recovery/" + recovery_name("state", a)).c_str(), 0777), 0);
  TextResult<std::string> blocked = load_state();
  EXPECT_EQ(blocked.ok() ? blocked.value() : blocked.error(), "save recovery copy failed");

  // The same holds for a state passed over for an accepted backup.
  put(at("state.json.bak"), "{\"other\":1}");
  TextResult<std::string> passed = load_state();
  EXPECT_EQ(passed.ok() ? passed.value() : passed.error(), "save recovery copy failed");

  // Copies made by an earlier quarantine count: "{}" again.
  std::filesystem::remove_all(at("recovery"));
  std::filesystem::remove(at("state.json.bak"));
  // With the obstacles gone this load makes the copies; the next one finds them in place and must
  // succeed as well.
  ASSERT_TRUE(load_state().ok());
  TextResult<std::string> again = load_state();
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value(), "{}");
}

// A generation the checkpoint rejects (left by a save cut off before its
// checkpoint) is replaced, never rotated into the backup.
TEST_F(SaveStoreTest, RejectedStateIsNotRotatedIntoTheBackup) {
  // Three saves bring seq to 3, past the range where any valid state is accepted. With fewer, the
  // planted n=4 would simply load.
  for (const char* p : {"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}) ASSERT_FALSE(save_state(p).has_value());
  // A cut-off save of n=4: rotated, renamed, no checkpoint.
  put(at("state.json.bak"), "{\"n\":3}");
  put(at("state.json"), "{\"n\":4}");
  save_cache_clear();
  TextResult<std::string> loaded = load_state();
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value(), "{\"n\":3}");

  ASSERT_FALSE(save_state("{\"n\":5}").has_value());
  EXPECT_EQ(get(at("state.json.bak")), "{\"n\":3}");
  EXPECT_EQ(get(at("state.json")), "{\"n\":5}");
  // The prev hash is that of n=3, the payload the load returned, not of the rejected n=4 that was
  // in state.json.
  EXPECT_EQ(get(at("state.chk")), checkpoint_text(4, "{\"n\":5}", "{\"n\":3}"));

  // A second cut-off save right after still leaves n=3 to load.
  put(at("state.json"), "{\"n\":6}");
  save_cache_clear();
  loaded = load_state();
  ASSERT_TRUE(loaded.ok());
  // The backup n=3 now passes through prev, as cur names n=5. Had n=4 been rotated into the
  // backup, neither file would match.
  EXPECT_EQ(loaded.value(), "{\"n\":3}");
}

}  // namespace
}  // namespace glimmora
