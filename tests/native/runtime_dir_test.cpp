#include "base/runtime_dir.h"

#include "storage_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {
namespace {

namespace fs = std::filesystem;

using testing_storage::EnvScope;

class RuntimeDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/glimmora-rt-test-XXXXXX";
    root_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string expected() const { return root_ + "/glimmora-" + std::to_string(getuid()); }
  std::string root_;
};

TEST_F(RuntimeDirTest, XdgRuntimeDirWhenAbsolute) {
  EnvScope env;
  env.set("XDG_RUNTIME_DIR", "/run/user/1234");
  EXPECT_EQ(per_user_runtime_dir().path, "/run/user/1234");
  env.set("XDG_RUNTIME_DIR", "relative/dir");
  env.set("TMPDIR", root_.c_str());
  EXPECT_EQ(per_user_runtime_dir().path, expected()) << "a relative value counts as unset";
}

TEST_F(RuntimeDirTest, PrivateFolderInTheTemporaryFolder) {
  EnvScope env;
  env.set("XDG_RUNTIME_DIR", nullptr);
  env.set("TMPDIR", root_.c_str());
  ASSERT_EQ(per_user_runtime_dir().path, expected());
  struct stat st {};
  ASSERT_EQ(lstat(expected().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(per_user_runtime_dir().path, expected()) << "an existing private folder is reused";
}

TEST_F(RuntimeDirTest, RefusesUnsafeFolders) {
  EnvScope env;
  env.set("XDG_RUNTIME_DIR", nullptr);
  env.set("TMPDIR", root_.c_str());
  fs::create_directory(root_ + "/elsewhere");
  fs::create_directory_symlink(root_ + "/elsewhere", expected());
  EXPECT_FALSE(per_user_runtime_dir().path) << "a link";
  fs::remove(expected());
  { std::FILE* f = std::fopen(expected().c_str(), "w"); std::fclose(f); }
  EXPECT_FALSE(per_user_runtime_dir().path) << "a file";
  fs::remove(expected());
  fs::create_directory(expected());
  chmod(expected().c_str(), 0755);
  EXPECT_FALSE(per_user_runtime_dir().path) << "open to others";
}

}  // namespace
}  // namespace glimmora
