/*
 * Checks how the data folder is chosen and created, on real folders with the environment set for
 * each test. The order is the marked test override, then an absolute XDG_DATA_HOME, then
 * .local/share in the home folder, which comes from HOME or else from the user database. An unfit
 * variable is passed over silently, but a chosen folder that turns out to be a link or a file is
 * an error.
 */
#include "storage/data_dir.h"

#include "storage_fixture.h"

#include <pwd.h>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

std::string text_of(const TextResult<std::string>& result) { return result ? result.value() : "!" + result.error(); }

class DataDirTest : public StorageTest {
 protected:
  // Clears both folder variables so that settings of the machine cannot steer the result, and
  // points HOME into the test's folder so that nothing is created in the real home.
  void SetUp() override {
    StorageTest::SetUp();
    env_.set(kTestDataDirEnv, nullptr);
    env_.set("XDG_DATA_HOME", nullptr);
    env_.set("HOME", at("home").c_str());
  }
  EnvScope env_;
};

TEST_F(DataDirTest, OverrideNeedsAnAbsolutePathHoldingTheMarkerAsAFile) {
  ASSERT_EQ(mkdir(at("profile").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(at("no-marker").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(at("dir-marker").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(at("dir-marker/.glimmora-test-profile").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(at("linked-marker").c_str(), 0777), 0);
  put(at("profile/.glimmora-test-profile"), "");
  ASSERT_EQ(symlink(at("profile/.glimmora-test-profile").c_str(), at("linked-marker/.glimmora-test-profile").c_str()),
            0);
  // Makes the relative name "profile" lead to a real marker, so only the rule about absolute paths
  // can refuse it.
  ASSERT_EQ(chdir(root_.c_str()), 0);

  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"", std::nullopt},
      {"profile", std::nullopt},  // relative, even though it would find the marker here
      {at("no-marker"), std::nullopt},
      {at("dir-marker"), std::nullopt},
      {at("profile"), at("profile")},
      {at("profile") + "/", at("profile") + "/"},  // exactly as spelled
      {at("linked-marker"), at("linked-marker")},  // a linked marker counts
  };
  for (const auto& [value, want] : cases) {
    env_.set(kTestDataDirEnv, value.c_str());
    EXPECT_EQ(test_data_dir_override(), want) << "'" << value << "'";
  }
  env_.set(kTestDataDirEnv, nullptr);
  EXPECT_EQ(test_data_dir_override(), std::nullopt);
  // The working folder belongs to the whole process, so it is moved out of the test's folder
  // before the next test.
  ASSERT_EQ(chdir("/"), 0);
}

TEST_F(DataDirTest, ResolvesTheXdgDataFolderAndCreatesIt) {
  // Unset: the home folder's .local/share.
  EXPECT_EQ(text_of(resolve_data_dir()), at("home/.local/share/com.glimmora.desktop"));
  // The test made none of the parent folders, so resolving has to create them as well.
  EXPECT_EQ(kind(at("home/.local/share/com.glimmora.desktop")), 'd');

  env_.set("XDG_DATA_HOME", at("xdg").c_str());
  EXPECT_EQ(text_of(resolve_data_dir()), at("xdg/com.glimmora.desktop"));
  EXPECT_EQ(kind(at("xdg/com.glimmora.desktop")), 'd');

  env_.set("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(text_of(resolve_data_dir()), at("home/.local/share/com.glimmora.desktop")) << "relative counts as unset";

  ASSERT_EQ(mkdir(at("profile").c_str(), 0777), 0);
  put(at("profile/.glimmora-test-profile"), "");
  // The marker lies one level up; only a marker directly in the named folder counts.
  env_.set(kTestDataDirEnv, at("profile/data").c_str());
  EXPECT_EQ(text_of(resolve_data_dir()), at("home/.local/share/com.glimmora.desktop"))
      << "a folder without the marker is ignored";
  env_.set(kTestDataDirEnv, at("profile").c_str());
  EXPECT_EQ(text_of(resolve_data_dir()), at("profile")) << "the override comes first";
}

TEST_F(DataDirTest, AFolderThatIsALinkOrAFileIsRefused) {
  ASSERT_EQ(mkdir(at("xdg").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  env_.set("XDG_DATA_HOME", at("xdg").c_str());
  ASSERT_EQ(symlink(at("outside").c_str(), at("xdg/com.glimmora.desktop").c_str()), 0);
  EXPECT_EQ(text_of(resolve_data_dir()), "!path is not a regular directory");

  put(at("file"), "FILE");
  EXPECT_EQ(text_of(ensure_data_dir(at("file"))), "!path is not a regular directory");
  EXPECT_EQ(get(at("file")), "FILE");
  EXPECT_EQ(text_of(ensure_data_dir(at("fresh"))), at("fresh"));
  // The second call meets the folder made by the first and must accept it.
  EXPECT_EQ(text_of(ensure_data_dir(at("fresh"))), at("fresh"));
}

TEST_F(DataDirTest, AHomeThatIsNotAbsoluteFallsBackToTheUserDatabase) {
  passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  // getpwuid returns storage that a later call may overwrite, so the path is copied before
  // find_home_dir runs.
  const std::optional<std::string> database =
      entry->pw_dir && entry->pw_dir[0] == '/' ? std::optional<std::string>(entry->pw_dir) : std::nullopt;
  // The null pointer unsets HOME; the other three values are set but not absolute, and all four
  // must give the same result.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home", "."}) {
    env_.set("HOME", home);
    EXPECT_EQ(find_home_dir(), database) << (home ? home : "(unset)");
  }
  env_.set("HOME", "/somewhere/else");
  EXPECT_EQ(find_home_dir(), "/somewhere/else");
}

}  // namespace
}  // namespace glimmora
