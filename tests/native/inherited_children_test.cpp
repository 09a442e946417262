/*
 * Checks that child processes are found through a /proc folder and cleaned up once they end.
 * children_of takes the folder to read and the parent's pid, so one test can feed it made-up stat
 * files, while the other forks a real child and reads the real /proc. That second test looks for
 * the child before calling reap_inherited_children, then waits for its /proc entry to go away.
 */
#include "shell/inherited_children.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace glimmora {
namespace {

namespace fs = std::filesystem;

class InheritedChildrenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/glimmora-proc-test-XXXXXX";
    root_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(root_); }
  void stat_file(const std::string& pid, const std::string& text) const {
    fs::create_directories(root_ + "/" + pid);
    std::ofstream(root_ + "/" + pid + "/stat") << text;
  }
  std::string root_;
};

TEST_F(InheritedChildrenTest, ChildrenAreReadAfterTheCommandName) {
  // The parent's pid follows the state letter after the closing parenthesis, here 7. The state Z
  // marks a zombie, and it is listed like a running child.
  stat_file("10", "10 (WebKitWebProcess) Z 7 10 10 0 -1");
  stat_file("11", "11 (odd ) 7 name) S 7 11 11 0 -1");  // a name holding ") 7"
  stat_file("12", "12 (other) S 8 12 12 0 -1");
  stat_file("13", "13 (cut");                          // no closing parenthesis
  stat_file("self", "14 (glimmora) S 7 14 14 0 -1");   // not a pid folder
  fs::create_directories(root_ + "/15");               // no stat file
  std::vector<pid_t> children = children_of(root_, 7);
  // A folder listing comes in no fixed order, so the result is sorted before it is compared.
  std::sort(children.begin(), children.end());
  EXPECT_EQ(children, (std::vector<pid_t>{10, 11}));
  EXPECT_TRUE(children_of(root_ + "/missing", 7).empty());
}

// A child that ends after the start-up is reaped, not left a zombie.
TEST_F(InheritedChildrenTest, AChildThatEndsLaterIsReaped) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Keeps the child running for 200 ms, so that it normally ends only after the search and the
    // reaping call below have been made.
    usleep(200000);
    // _exit ends the child without running the exit handlers or flushing the buffers it shares
    // with the test program.
    _exit(0);
  }
  const std::vector<pid_t> found = children_of("/proc", getpid());
  EXPECT_NE(std::find(found.begin(), found.end(), child), found.end());
  reap_inherited_children();
  // The limit turns a child that is never reaped into a failed check instead of an endless loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A zombie keeps its /proc folder until it is waited for.
  while (fs::exists("/proc/" + std::to_string(child)) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(child)));
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), -1) << "already waited for";
}

}  // namespace
}  // namespace glimmora
