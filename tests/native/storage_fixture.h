// Shared by the storage tests: a private temporary folder per test, plain
// file helpers and environment variables restored after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace glimmora::testing_storage {

namespace fs = std::filesystem;

// Sets environment variables and puts the earlier values back when destroyed.
class EnvScope {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, because the pointer from getenv may not survive
    // setenv. No value records that the variable was unset.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~EnvScope() {
    // Undone newest first, so a name set twice ends at its first value: from 1, set to 2 then 3,
    // it goes back to 2 and then to 1.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1); else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this buffer, so it must be a writable array.
    char tmpl[] = "/tmp/glimmora-storage-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  std::string at(const std::string& name) const { return root_ + "/" + name; }

  // The assertion returns from this helper only; the calling test goes on after a failed write.
  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }
  // A missing file reads as empty; use kind to tell them apart.
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The entry itself: 'f' file, 'd' folder, 'l' link, 'p' pipe, '-' absent.
  static char kind(const std::string& path) {
    // lstat looks at a link itself, not its target.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return '-';
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (S_ISLNK(st.st_mode)) return 'l';
    if (S_ISFIFO(st.st_mode)) return 'p';
    return '?';
  }

  std::string root_;
};

}  // namespace glimmora::testing_storage
