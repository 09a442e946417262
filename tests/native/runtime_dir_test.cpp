/*
 * Checks which folder is accepted as private to the user, and which one is picked when several
 * could serve. Both tables plant real folders, links and files in a scratch folder that is rebuilt
 * for each case, then ask the code under test about them. The pick goes from XDG_RUNTIME_DIR to a
 * per-user folder under TMPDIR, and then to one under the cache folder. A candidate that fails the
 * private-folder check is passed over, not repaired, and its reason ends up in the error when none
 * is left.
 */
#include "base/runtime_dir.h"

#include "storage_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;
namespace fs = std::filesystem;

// A uid that is not ours, for folders another user made (root only).
constexpr uid_t kOtherUid = 4242;

// The using line makes at() public, because the lambdas in the case tables reach it through a
// RuntimeDirTest reference, from outside the class.
class RuntimeDirTest : public StorageTest {
 public:
  using StorageTest::at;
  // With uid 1000 and the folder /tmp this gives /tmp/glimmora-1000. The uid in the name keeps
  // users apart in a shared temporary folder.
  std::string own(const std::string& folder) const { return folder + "/glimmora-" + std::to_string(getuid()); }
  void folder(const std::string& path, mode_t mode) {
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    // mkdir cuts its mode by the umask, so the exact bits, such as 0777 or 01777, need a chmod of
    // their own.
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
  }
  static bool root() { return geteuid() == 0; }
};

TEST_F(RuntimeDirTest, PrivateFolderChecks) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument so that its paths are built only after the scratch folder
    // of that case exists.
    std::function<std::string(RuntimeDirTest&)> make;  // gives the path to check
    const char* problem;                              // nullptr: usable
    bool needs_root = false;
  };
  const Case cases[] = {
      {"own folder, 0700", [](RuntimeDirTest& t) { t.folder(t.at("d"), 0700); return t.at("d"); }, nullptr},
      {"trailing slashes", [](RuntimeDirTest& t) { t.folder(t.at("d"), 0700); return t.at("d") + "//"; }, nullptr},
      {"group bits", [](RuntimeDirTest& t) { t.folder(t.at("d"), 0750); return t.at("d"); }, "is open to other users"},
      {"other bits", [](RuntimeDirTest& t) { t.folder(t.at("d"), 0701); return t.at("d"); }, "is open to other users"},
      {"shared sticky", [](RuntimeDirTest& t) { t.folder(t.at("d"), 01777); return t.at("d"); }, "is open to other users"},
      {"link to a private folder",
       [](RuntimeDirTest& t) {
         t.folder(t.at("d"), 0700);
         symlink(t.at("d").c_str(), t.at("l").c_str());
         return t.at("l");
       },
       "is a symbolic link"},
      {"link with a trailing slash",
       [](RuntimeDirTest& t) {
         t.folder(t.at("d"), 0700);
         // A trailing slash makes the system resolve the link, so an lstat of "l/" would report
         // the private folder behind it. The check has to see the link all the same.
         symlink(t.at("d").c_str(), t.at("l").c_str());
         return t.at("l") + "/";
       },
       "is a symbolic link"},
      {"a file", [](RuntimeDirTest& t) { put(t.at("f"), "x"); return t.at("f"); }, "is not a folder"},
      {"missing", [](RuntimeDirTest& t) { return t.at("none"); }, "cannot inspect"},
      {"another user's 0700 folder",
       [](RuntimeDirTest& t) {
         t.folder(t.at("d"), 0700);
         chown(t.at("d").c_str(), kOtherUid, kOtherUid);
         return t.at("d");
       },
       "belongs to another user (uid 4242)", true},
  };
  for (const Case& c : cases) {
    if (c.needs_root && !root()) continue;  // chown needs root; CI runs as root
    // Cases reuse names such as "d", and folder() fails on a name that is already there, so each
    // case starts from a fresh scratch folder.
    TearDown();
    SetUp();
    const std::string path = c.make(*this);
    std::optional<std::string> problem = private_folder_problem(path);
    if (c.problem == nullptr) {
      EXPECT_EQ(problem, std::nullopt) << c.what;
    } else {
      ASSERT_TRUE(problem) << c.what;
      // Only a part of the message is compared, since the rest may vary with the case.
      EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
    }
  }
}

// Which folder is used, given what stands in the runtime folder and the
// temporary folder. The cache folder is always left free.
TEST_F(RuntimeDirTest, FirstPrivateCandidateIsUsed) {
  struct Case {
    const char* what;
    // A leading '@' means the rest is passed as it stands: "@relative" sets the variable to
    // "relative", not to a path in the scratch folder.
    const char* xdg;  // XDG_RUNTIME_DIR relative to the scratch folder; nullptr unset
    std::function<void(RuntimeDirTest&)> plant;
    const char* expected;  // "run", "tmp" or "cache"
    bool needs_root = false;
  };
  const Case cases[] = {
      {"a private runtime folder", "run", [](RuntimeDirTest&) {}, "run"},
      {"no runtime folder", nullptr, [](RuntimeDirTest&) {}, "tmp"},
      {"a relative runtime folder", "@relative", [](RuntimeDirTest&) {}, "tmp"},
      {"a shared sticky runtime folder", "run", [](RuntimeDirTest& t) { chmod(t.at("run").c_str(), 01777); }, "tmp"},
      {"a runtime folder that is a link", "link", [](RuntimeDirTest& t) { symlink(t.at("run").c_str(), t.at("link").c_str()); }, "tmp"},
      {"another user's runtime folder", "run", [](RuntimeDirTest& t) { chown(t.at("run").c_str(), kOtherUid, kOtherUid); }, "tmp", true},
      {"a link planted at the fallback", nullptr,
       [](RuntimeDirTest& t) {
         // The bait is itself a private folder of this user, so only the link in front of it can
         // be the reason to move on to the cache folder.
         t.folder(t.at("bait"), 0700);
         symlink(t.at("bait").c_str(), t.own(t.at("tmp")).c_str());
       },
       "cache"},
      {"a file planted at the fallback", nullptr, [](RuntimeDirTest& t) { put(t.own(t.at("tmp")), ""); }, "cache"},
      {"an open folder at the fallback", nullptr, [](RuntimeDirTest& t) { t.folder(t.own(t.at("tmp")), 0777); }, "cache"},
      {"another user's folder at the fallback", nullptr,
       [](RuntimeDirTest& t) {
         t.folder(t.own(t.at("tmp")), 0700);
         chown(t.own(t.at("tmp")).c_str(), kOtherUid, kOtherUid);
       },
       "cache", true},
  };
  for (const Case& c : cases) {
    if (c.needs_root && !root()) continue;
    TearDown();
    SetUp();
    EnvScope env;
    folder(at("run"), 0700);
    folder(at("tmp"), 01777);
    env.set("XDG_RUNTIME_DIR", c.xdg == nullptr ? nullptr : c.xdg[0] == '@' ? c.xdg + 1 : at(c.xdg).c_str());
    env.set("TMPDIR", at("tmp").c_str());
    env.set("XDG_CACHE_HOME", at("home/.cache").c_str());
    // Runs after the run and tmp folders are made, so a case can change or replace what the pick
    // will find.
    c.plant(*this);

    // The runtime folder is used as it is, while the temporary and cache folders get a per-user
    // folder inside them.
    const std::string expected = std::string(c.expected) == "run" ? at("run")
                                 : std::string(c.expected) == "tmp" ? own(at("tmp"))
                                                                    : own(at("home/.cache"));
    RuntimeDirResult got = per_user_runtime_dir();
    EXPECT_EQ(got.path, expected) << c.what << ": " << got.error;
    struct stat st {};
    // lstat does not follow a link, so a link to a good folder would fail here. The mask 07777
    // also covers the sticky and set-id bits.
    ASSERT_EQ(lstat(expected.c_str(), &st), 0) << c.what;
    EXPECT_TRUE(S_ISDIR(st.st_mode) && (st.st_mode & 07777) == 0700) << c.what;
    // The second call finds the folder that the first one made or accepted, and must take it again
    // instead of treating it as planted.
    EXPECT_EQ(per_user_runtime_dir().path, expected) << c.what << ": used again";
  }
}

TEST_F(RuntimeDirTest, CacheFolderFromHomeAndNoneLeft) {
  EnvScope env;
  env.set("XDG_RUNTIME_DIR", nullptr);
  folder(at("tmp"), 0700);
  env.set("TMPDIR", at("tmp").c_str());
  // A plain file at the per-user name rules out the temporary folder, which leaves only the cache
  // folder.
  put(own(at("tmp")), "");
  env.set("XDG_CACHE_HOME", "relative");
  env.set("HOME", at("home").c_str());
  EXPECT_EQ(per_user_runtime_dir().path, own(at("home/.cache"))) << "a relative cache folder counts as unset";

  // The call above created the per-user folder under home/.cache. It is cleared away so that a
  // file can take its name and block the last candidate too.
  fs::remove_all(at("home"));
  folder(at("home"), 0700);
  folder(at("home/.cache"), 0700);
  put(own(at("home/.cache")), "");
  RuntimeDirResult none = per_user_runtime_dir();
  EXPECT_FALSE(none.path);
  // The reasons stand in the order the candidates were tried. The unset XDG_RUNTIME_DIR was no
  // candidate, so it adds none.
  EXPECT_EQ(none.error, "no private runtime folder: " + own(at("tmp")) + " is not a folder; " +
                            own(at("home/.cache")) + " is not a folder");
}

}  // namespace
}  // namespace glimmora
