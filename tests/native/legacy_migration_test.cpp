/*
 * Runs the legacy data migration on real files in a test folder and compares the resulting tree,
 * the counters and the error texts. The first tests call the tree copy directly with a source and
 * a destination; the later ones go through migrate_legacy_data, which finds its folders from the
 * environment. Both groups depend on "state.json" as the completion mark: it has to arrive last,
 * and its presence in the data folder stops a further run.
 */
#include "storage/legacy_migration.h"

#include "save_fixture.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

// Success gives an empty string, so a call that unexpectedly succeeds shows up as a mismatch
// against the expected error text.
std::string text_of(const FileResult<>& result) { return result ? "" : error_to_text(result.error()); }

class MigrationTest : public StorageTest {
 protected:
  // ASSERT macros return from the enclosing function, which must therefore be void; a failure here
  // ends this helper, not the calling test.
  void dir(const std::string& name) { ASSERT_EQ(mkdir(at(name).c_str(), 0777), 0) << name; }
  void link_to(const std::string& target, const std::string& name) { ASSERT_EQ(symlink(target.c_str(), at(name).c_str()), 0); }
};

TEST_F(MigrationTest, CopiesWhatPolicyAllowsAndNothingElse) {
  // mkdir creates one level at a time, so parents are listed before their children.
  for (const char* d : {"src", "src/photos", "dst", "outside", "dst/collision", "dst/temp-dir-dest.txt.tmp"}) dir(d);
  put(at("src/state.json"), "STATE");
  put(at("src/photos/safe.png"), "PNG");
  put(at("src/collision"), "SOURCE");
  put(at("dst/collision/keep.txt"), "KEEP");
  put(at("outside/secret.txt"), "SECRET");
  put(at("src/linked-dest.txt"), "MIGRATED");
  put(at("outside/dest.txt"), "KEEP");
  // The destination name shares its inode with a file outside the tree. Writing in place would
  // change that outside file, so the copy has to replace the name instead.
  ASSERT_EQ(link(at("outside/dest.txt").c_str(), at("dst/linked-dest.txt").c_str()), 0);
  put(at("outside/temp.txt"), "TMP-KEEP");
  // The same trap at the temporary name: opening the existing ".tmp" for writing would overwrite
  // outside/temp.txt.
  ASSERT_EQ(link(at("outside/temp.txt").c_str(), at("dst/linked-dest.txt.tmp").c_str()), 0);
  put(at("src/oversized.bin"), "");
  // 67108865 is 64 MiB plus one byte. truncate extends the empty file without writing data, so the
  // test stays quick.
  ASSERT_EQ(truncate(at("src/oversized.bin").c_str(), 67108865), 0);
  put(at("src/temp-dir-dest.txt"), "LOCAL");
  put(at("dst/temp-dir-dest.txt.tmp/keep.txt"), "KEEP");
  std::string deep = "src";
  // Each level holds a file with its own number, which shows exactly how deep the copy went.
  for (int i = 1; i <= 9; ++i) {
    deep += "/d" + std::to_string(i);
    dir(deep);
    put(at(deep + "/level.txt"), std::to_string(i));
  }
  link_to(at("outside"), "src/escape");
  link_to(at("outside/secret.txt"), "src/small-link.txt");
  // Opening a FIFO for reading normally blocks until a writer appears, so a copy that treated it
  // as a file could hang here.
  ASSERT_EQ(mkfifo(at("src/pipe").c_str(), 0666), 0);

  MigrationCounters counters;
  ASSERT_TRUE(migrate_legacy_tree(at("src"), at("dst"), 0, counters).ok());
  EXPECT_EQ(get(at("dst/state.json")), "STATE");
  EXPECT_EQ(get(at("dst/photos/safe.png")), "PNG");
  EXPECT_EQ(get(at("dst/linked-dest.txt")), "MIGRATED");  // the copy replaced the hard link
  EXPECT_EQ(get(at("outside/dest.txt")), "KEEP");
  EXPECT_EQ(get(at("outside/temp.txt")), "TMP-KEEP");
  EXPECT_EQ(kind(at("dst/linked-dest.txt.tmp")), '-');   // stale temporary link removed
  EXPECT_EQ(get(at("dst/collision/keep.txt")), "KEEP");  // a folder where the source has a file
  EXPECT_EQ(get(at("dst/temp-dir-dest.txt.tmp/keep.txt")), "KEEP");
  for (const char* absent : {"dst/temp-dir-dest.txt", "dst/oversized.bin", "dst/escape", "dst/small-link.txt", "dst/pipe"}) {
    EXPECT_EQ(kind(at(absent)), '-') << absent;
  }
  // Levels 1 to 8 arrive with their files; level 9 does not.
  EXPECT_EQ(get(at("dst/d1/d2/d3/d4/d5/d6/d7/d8/level.txt")), "8");
  EXPECT_EQ(kind(at("dst/d1/d2/d3/d4/d5/d6/d7/d8/d9")), '-');
  // Three files from the upper levels (state.json, safe.png, linked-dest.txt) and one level.txt
  // from each of d1 to d8.
  EXPECT_EQ(counters.copied, 3u + 8u);
  // photos and d1 to d8; the destination root, which existed beforehand, is not counted.
  EXPECT_EQ(counters.dirs, 1u + 8u);
  // collision, oversized.bin, temp-dir-dest.txt, escape, small-link.txt, pipe, d9.
  EXPECT_EQ(counters.skipped, 7u);
}

TEST_F(MigrationTest, RefusesSourcesAndDestinationsOfTheWrongType) {
  dir("src");
  put(at("file"), "FILE");
  link_to(at("src"), "src-link");
  MigrationCounters counters;
  struct Case {
    std::string source, destination;
    const char* error;
  } cases[] = {
      {at("src-link"), at("copy"), "migration source is not a regular directory"},
      {at("file"), at("copy"), "migration source is not a regular directory"},
      {at("src"), at("file"), "migration directory is not a regular directory"},
      {at("src"), at("src-link"), "migration directory is not a regular directory"},
      {at("src"), at("missing/copy"), "No such file or directory (os error 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(migrate_legacy_tree(c.source, c.destination, 0, counters)), c.error) << c.source;
  // No refused call may leave a partly made destination behind.
  EXPECT_EQ(kind(at("copy")), '-');

  EXPECT_EQ(text_of(copy_bounded_file(at("src"), at("copy"))), "migration source is not a bounded regular file");
  // A path ending in ".." names no file to create, so it is refused even though the source is
  // fine.
  EXPECT_EQ(text_of(copy_bounded_file(at("file"), at("src/.."))), "migration destination has no leaf");
}

// "state.json" is what tells a later start that the migration is done, so
// at the top it arrives after every other entry.
TEST_F(MigrationTest, StateFileArrivesLast) {
  dir("src");
  dir("dst");
  for (char c = 'a'; c <= 'z'; ++c) put(at(std::string("src/") + c + ".txt"), std::string(1, c));
  put(at("src/state.json"), "{}");
  dir("src/photos");
  put(at("src/photos/state.json"), "inner");

  // Non-blocking, so that the read loop below ends once the queue is empty instead of waiting for
  // more events.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch has to exist before the migration starts, or early arrivals would be missed. It
  // covers dst itself and not its subfolders, so photos/state.json cannot be mistaken for the
  // top-level one. IN_MOVED_TO reports files renamed into place, IN_CREATE new entries.
  ASSERT_GE(inotify_add_watch(watch, at("dst").c_str(), IN_MOVED_TO | IN_CREATE), 0);
  MigrationCounters counters;
  ASSERT_TRUE(migrate_legacy_tree(at("src"), at("dst"), 0, counters).ok());
  std::vector<std::string> arrivals;
  alignas(inotify_event) char buffer[65536];
  for (;;) {
    const ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t off = 0; off < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + off);
      if (event->len > 0) arrivals.emplace_back(event->name);
      // Events vary in size: the name, with its padding, follows the header and is counted in len.
      off += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.back(), "state.json");
  // 26 letter files, the top state.json and the one in photos.
  EXPECT_EQ(counters.copied, 28u);
  EXPECT_EQ(get(at("dst/photos/state.json")), "inner");
}

class LegacyTriggerTest : public MigrationTest {
 protected:
  // Removes the test folder override and points XDG_DATA_HOME into the test's own tree, so the
  // migration works on the legacy folder built here and not on the user's real data.
  void SetUp() override {
    MigrationTest::SetUp();
    env_.set(kTestDataDirEnv, nullptr);
    env_.set("XDG_DATA_HOME", at("share").c_str());
    dir("share");
    dir("share/com.glimmora.app");
    dir("share/com.glimmora.app/photos");
    put(at("share/com.glimmora.app/state.json"), "{\"old\":1}");
    put(at("share/com.glimmora.app/photos/a.png"), "PNG-A");
  }
  std::string data(const std::string& name) const { return at("share/com.glimmora.desktop/" + name); }

  EnvScope env_;
};

TEST_F(LegacyTriggerTest, MigratesOnceIntoAFreshDataFolder) {
  migrate_legacy_data();
  EXPECT_EQ(get(data("state.json")), "{\"old\":1}");
  EXPECT_EQ(get(data("photos/a.png")), "PNG-A");
  // Once "state.json" is there the legacy folder is never read again.
  put(at("share/com.glimmora.app/state.json"), "{\"old\":2}");
  migrate_legacy_data();
  EXPECT_EQ(get(data("state.json")), "{\"old\":1}");
  EXPECT_EQ(get(at("share/com.glimmora.app/photos/a.png")), "PNG-A");  // the legacy folder stays
}

TEST_F(LegacyTriggerTest, ResumesAMigrationCutShort) {
  // A start that was cut off: one photo half copied, one temporary file
  // left, no "state.json" yet.
  dir("share/com.glimmora.desktop");
  dir("share/com.glimmora.desktop/photos");
  // Shorter than the source's "PNG-A", so the check below passes only if an existing destination
  // file is copied again.
  put(data("photos/a.png"), "PN");
  put(at("share/com.glimmora.app/photos/b.png"), "PNG-B");
  put(data("photos/b.png.tmp"), "PN");
  migrate_legacy_data();
  EXPECT_EQ(get(data("photos/a.png")), "PNG-A");
  EXPECT_EQ(get(data("photos/b.png")), "PNG-B");
  EXPECT_EQ(kind(data("photos/b.png.tmp")), '-');
  EXPECT_EQ(get(data("state.json")), "{\"old\":1}");
}

TEST_F(LegacyTriggerTest, ConditionsThatLeaveTheDataFolderAlone) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool migrates;
  } cases[] = {
      {"data folder already has state.json", [&] { put(data("state.json"), "{\"new\":1}"); }, false},
      {"a dangling link named state.json does not count", [&] { symlink("nowhere", data("state.json").c_str()); }, true},
      {"legacy folder without state.json", [&] { unlink(at("share/com.glimmora.app/state.json").c_str()); }, false},
      {"test data folder in force", [&] {
         put(at("test-data/.glimmora-test-profile"), "");
         env_.set(kTestDataDirEnv, at("test-data").c_str());
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same state: both target folders are emptied, the override is
    // removed, and state.json is written again because one case deletes it. arrange must come
    // after this reset.
    std::filesystem::remove_all(at("share/com.glimmora.desktop"));
    std::filesystem::remove_all(at("test-data"));
    dir("share/com.glimmora.desktop");
    dir("test-data");
    put(at("share/com.glimmora.app/state.json"), "{\"old\":1}");
    env_.set(kTestDataDirEnv, nullptr);
    c.arrange();
    migrate_legacy_data();
    // The photo is the evidence, since the first case has a state.json in the data folder without
    // any migration.
    EXPECT_EQ(kind(data("photos/a.png")) == 'f', c.migrates);
    EXPECT_EQ(kind(at("test-data/state.json")), '-');
    EXPECT_EQ(kind(at("test-data/photos")), '-');
  }
}

}  // namespace
}  // namespace glimmora
