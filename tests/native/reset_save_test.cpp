#include "services/autostart_entry.h"
#include "services/reset_command.h"
#include "storage/reset_save.h"
#include "storage/safe_files.h"
#include "storage/save_store.h"

#include "save_fixture.h"

#include <thread>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::SaveStoreTest;

std::vector<std::string> paths_of(const std::vector<ResetTarget>& targets) {
  std::vector<std::string> out;
  for (const ResetTarget& t : targets) out.push_back(t.path);
  return out;
}

TEST(ResetPlan, TargetsFromThePathAlone) {
  // A relative root that is never created: the plan needs no file access.
  const std::string r = "glimmora-reset-plan-root/current";
  TextResult<std::vector<ResetTarget>> plan = reset_plan(r);
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(paths_of(plan.value()),
            (std::vector<std::string>{r + "/state.json", r + "/state.json.bak", r + "/state.json.tmp", r + "/state.json.bak.tmp",
                                      r + "/state.chk", r + "/state.chk.tmp", r + "/photos", r + "/recovery",
                                      "glimmora-reset-plan-root/com.glimmora.app", "glimmora-reset-plan-root/com.vexlo.app"}));
  EXPECT_EQ(plan.value()[6].leaf, "photos");
  EXPECT_EQ(paths_of(reset_plan("/data").value()).back(), "/com.vexlo.app");
  EXPECT_EQ(paths_of(reset_plan("/a/b//").value()).back(), "/a/com.vexlo.app");
  for (const char* root : {"/", "current", ""}) {
    TextResult<std::vector<ResetTarget>> none = reset_plan(root);
    EXPECT_EQ(none.ok() ? "planned" : none.error(), "reset data directory has no parent") << root;
  }

  // The walk stops at its first failure and names the leaf.
  std::vector<std::string> attempted;
  const ResetRemover deny_photos = [&](const std::string& path) -> FileResult<> {
    attempted.push_back(path);
    if (path.size() >= 7 && path.compare(path.size() - 7, 7, "/photos") == 0) {
      return policy_error(FileErrorKind::invalid_input, "simulated reset denial");
    }
    return Done{};
  };
  EXPECT_EQ(remove_reset_targets(plan.value(), deny_photos).value_or(""), "reset could not remove photos: simulated reset denial");
  ASSERT_EQ(attempted.size(), 7u);
  EXPECT_EQ(attempted.back(), r + "/photos");
}

class ResetSaveTest : public SaveStoreTest {
 protected:
  // The login item is looked for in this test's own folder, never the
  // user's.
  void SetUp() override {
    SaveStoreTest::SetUp();
    env_.set("XDG_CONFIG_HOME", at("config").c_str());
  }

  // A relaunch that records the call and returns, as a failed one would.
  std::string relaunch() {
    ++relaunches_;
    locked_at_relaunch_ = !save_lock().try_lock();
    if (!locked_at_relaunch_) save_lock().unlock();
    flagged_at_relaunch_ = reset_in_progress().load();
    return "relaunch failed: test";
  }
  Relauncher relauncher() {
    return [this] { return relaunch(); };
  }

  int relaunches_ = 0;
  bool locked_at_relaunch_ = false;
  bool flagged_at_relaunch_ = false;
};

TEST_F(ResetSaveTest, RemovesTheSaveFilesAndKeepsEverythingElse) {
  ASSERT_FALSE(save_state("{\"n\":1}").has_value());
  ASSERT_FALSE(save_state("{\"n\":2}").has_value());
  for (const char* n : {"state.json.tmp", "state.json.bak.tmp", "state.chk.tmp", "crash.log", "clickdbg.json", "notes.txt"}) put(at(n), "x");
  ASSERT_EQ(mkdir(at("recovery").c_str(), 0777), 0);
  put(at("recovery/README.txt"), "r");
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("outside/keep.png"), "KEEP");
  ASSERT_EQ(symlink(at("outside").c_str(), at("photos").c_str()), 0);
  // Beside a test folder: left alone while the override is in force.
  ASSERT_EQ(mkdir(at("com.glimmora.app").c_str(), 0777), 0);
  put(at("com.glimmora.app/state.json"), "{}");
  ASSERT_EQ(mkdir(at("com.vexlo.app").c_str(), 0777), 0);
  const std::string inner = at("inner");
  ASSERT_EQ(mkdir(inner.c_str(), 0777), 0);
  put(inner + "/" + kTestProfileMarker, "");
  put(inner + "/state.json", "{}");
  {
    testing_storage::EnvScope inner_env;
    inner_env.set(kTestDataDirEnv, inner.c_str());
    EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()), "relaunch failed: test");
  }
  EXPECT_EQ(names_in(inner), std::vector<std::string>{".glimmora-test-profile"});
  EXPECT_EQ(kind(at("com.glimmora.app/state.json")), 'f');
  EXPECT_EQ(kind(at("com.vexlo.app")), 'd');
  reset_in_progress().store(false);
  std::filesystem::remove_all(inner);
  std::filesystem::remove_all(at("com.glimmora.app"));
  std::filesystem::remove_all(at("com.vexlo.app"));
  relaunches_ = 0;

  EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()), "relaunch failed: test");
  EXPECT_EQ(relaunches_, 1);
  EXPECT_TRUE(locked_at_relaunch_);
  EXPECT_TRUE(flagged_at_relaunch_);
  EXPECT_EQ(names_in(root_), (std::vector<std::string>{".glimmora-test-profile", "clickdbg.json", "crash.log", "notes.txt", "outside"}));
  EXPECT_EQ(get(at("outside/keep.png")), "KEEP");
  EXPECT_FALSE(save_cache_copy().has_value());
  // The relaunch did not happen: the flag stays up, so the wiped profile
  // cannot be saved back by this process.
  EXPECT_TRUE(reset_in_progress().load());
  EXPECT_FALSE(save_state("{\"n\":3}").has_value());
  EXPECT_EQ(kind(at("state.json")), '-');
}

TEST_F(ResetSaveTest, RemovesTheLegacyFoldersBesideTheDataFolder) {
  // Without the override the data folder comes from XDG_DATA_HOME.
  env_.set(kTestDataDirEnv, nullptr);
  env_.set("XDG_DATA_HOME", at("share").c_str());
  TextResult<std::string> data = resolve_data_dir();
  ASSERT_TRUE(data.ok());
  put(data.value() + "/state.json", "{}");
  for (const char* n : {"com.glimmora.app", "com.vexlo.app", "com.other.app"}) {
    ASSERT_EQ(mkdir(at(std::string("share/") + n).c_str(), 0777), 0);
    put(at(std::string("share/") + n + "/state.json"), "{}");
  }
  EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()), "relaunch failed: test");
  EXPECT_EQ(kind(data.value() + "/state.json"), '-');
  EXPECT_EQ(names_in(at("share")), (std::vector<std::string>{"com.glimmora.desktop", "com.other.app"}));
}

// The login item goes before the save: with it when it can be removed, and
// when it cannot, the reset stops before anything else is touched.
TEST_F(ResetSaveTest, RemovesTheLoginItemFirst) {
  env_.set(kTestDataDirEnv, nullptr);
  env_.set("XDG_DATA_HOME", at("share").c_str());
  const std::string data = resolve_data_dir().value();
  const std::string legacy = at(std::string("share/") + kLegacyDataDirName);
  const std::string autostart = at("config/autostart");
  const std::string entry = autostart + "/" + kAutostartEntryName;
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("outside/keep.txt"), "KEEP");

  enum class Entry { none, file, link, folder };
  struct Case {
    const char* why;
    Entry entry;
    std::string failure;  // empty: the reset went through to the relaunch
  };
  const Case cases[] = {
      {"the entry the game wrote", Entry::file, ""},
      {"no entry", Entry::none, ""},
      {"a link, removed as itself", Entry::link, ""},
      {"a folder at the entry's name", Entry::folder,
       "reset could not remove com.glimmora.desktop.desktop: temporary file leaf is not a regular file"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(at("config"));
    ASSERT_TRUE(std::filesystem::create_directories(autostart));
    if (c.entry == Entry::file) put(entry, "[Desktop Entry]\n");
    if (c.entry == Entry::link) {
      ASSERT_EQ(symlink(at("outside/keep.txt").c_str(), entry.c_str()), 0);
    }
    if (c.entry == Entry::folder) {
      ASSERT_EQ(mkdir(entry.c_str(), 0777), 0);
    }
    put(data + "/state.json", "{}");
    std::filesystem::create_directories(legacy);
    reset_in_progress().store(false);
    relaunches_ = 0;

    const bool fails = !c.failure.empty();
    EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()),
              fails ? c.failure : "relaunch failed: test")
        << c.why;
    EXPECT_EQ(relaunches_, fails ? 0 : 1) << c.why;
    EXPECT_EQ(kind(entry), fails ? 'd' : '-') << c.why;
    EXPECT_EQ(kind(data + "/state.json"), fails ? 'f' : '-') << c.why;
    EXPECT_EQ(kind(legacy), fails ? 'd' : '-') << c.why;
    EXPECT_EQ(reset_in_progress().load(), !fails) << c.why;
  }
  EXPECT_EQ(get(at("outside/keep.txt")), "KEEP");

  // No autostart folder in this environment: the game wrote no entry
  // through it, and the reset goes on.
  env_.set("XDG_CONFIG_HOME", nullptr);
  env_.set("HOME", nullptr);
  put(data + "/state.json", "{}");
  reset_in_progress().store(false);
  EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()), "relaunch failed: test");
  EXPECT_EQ(kind(data + "/state.json"), '-');

  // Under the test override the entry is outside the test folder: kept.
  env_.set("XDG_CONFIG_HOME", at("config").c_str());
  env_.set(kTestDataDirEnv, root_.c_str());
  std::filesystem::remove_all(at("config"));
  ASSERT_TRUE(std::filesystem::create_directories(autostart));
  put(entry, "[Desktop Entry]\n");
  put(at("state.json"), "{}");
  reset_in_progress().store(false);
  EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()), "relaunch failed: test");
  EXPECT_EQ(kind(at("state.json")), '-');
  EXPECT_EQ(kind(entry), 'f');
}

TEST_F(ResetSaveTest, StopsAtTheFirstTargetItCannotRemove) {
  ASSERT_FALSE(save_state("{\"n\":1}").has_value());
  ASSERT_EQ(rename(at("state.json").c_str(), at("kept.json").c_str()), 0);
  ASSERT_EQ(mkfifo(at("state.json").c_str(), 0666), 0);
  EXPECT_EQ(reset_save(remove_reset_target, remove_login_item_for_reset, relauncher()),
            "reset could not remove state.json: reset target is not a regular file or directory");
  EXPECT_EQ(relaunches_, 0);
  EXPECT_EQ(kind(at("state.chk")), 'f');
  EXPECT_EQ(kind(at("state.json")), 'p');
  // The store is usable again: flag down, lock free, cache kept.
  EXPECT_FALSE(reset_in_progress().load());
  ASSERT_TRUE(save_lock().try_lock());
  save_lock().unlock();
  EXPECT_TRUE(save_cache_copy().has_value());
}

// A reset raises its flag before it waits for save_lock; a save that gets
// the lock after that writes nothing, whichever of the two goes first.
TEST_F(ResetSaveTest, SaveAfterTheResetBeganWritesNothing) {
  ASSERT_FALSE(save_state("{\"n\":1}").has_value());
  save_lock().lock();
  std::thread reset([this] {
    std::string text = reset_save(remove_reset_target, remove_login_item_for_reset, relauncher());
    (void)text;
  });
  while (!reset_in_progress().load()) std::this_thread::yield();
  // Still held here: nothing is removed yet.
  EXPECT_EQ(get(at("state.json")), "{\"n\":1}");
  std::optional<std::string> saved = std::string("not answered");
  std::thread save([&saved] { saved = save_state("{\"n\":2}"); });
  TextResult<std::string> loaded = std::string("not answered");
  std::thread load([&loaded] { loaded = load_state(); });
  save_lock().unlock();
  reset.join();
  save.join();
  load.join();
  EXPECT_FALSE(saved.has_value());
  EXPECT_EQ(relaunches_, 1);
  EXPECT_EQ(kind(at("state.json")), '-');
  EXPECT_EQ(kind(at("state.chk")), '-');
  // The load waited for the lock and then saw either the old file or none.
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded.value() == "{\"n\":1}" || loaded.value() == "{}") << loaded.value();
}

}  // namespace
}  // namespace glimmora
