#include "shell/command_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace glimmora::shell_detail {
namespace {

using namespace std::chrono_literals;

// What the jobs did, shared with them (they may outlive the test's frame).
struct Log {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> order;
  bool released = false;

  void note(const char* what) {
    std::lock_guard hold(lock);
    order.emplace_back(what);
    changed.notify_all();
  }
  bool wait_for_count(std::size_t n) {
    std::unique_lock hold(lock);
    return changed.wait_for(hold, 10s, [&] { return order.size() >= n; });
  }
};

// A command held up on the general lane (a save waiting on its flushes)
// holds up nothing on the window lane; each lane keeps its own order.
TEST(CommandQueue, WindowLaneRunsPastABlockedGeneralLane) {
  auto log = std::make_shared<Log>();
  enqueue_command_job(CommandLane::general, [log] {
    std::unique_lock hold(log->lock);
    log->changed.wait(hold, [&] { return log->released; });
    log->order.emplace_back("save");
    log->changed.notify_all();
  });
  enqueue_command_job(CommandLane::general, [log] { log->note("after the save"); });
  enqueue_command_job(CommandLane::window, [log] { log->note("keyboard on"); });
  enqueue_command_job(CommandLane::window, [log] { log->note("keyboard off"); });
  ASSERT_TRUE(log->wait_for_count(2));
  {
    std::lock_guard hold(log->lock);
    EXPECT_EQ(log->order, (std::vector<std::string>{"keyboard on", "keyboard off"}));
    log->released = true;
    log->changed.notify_all();
  }
  ASSERT_TRUE(log->wait_for_count(4));
  std::lock_guard hold(log->lock);
  EXPECT_EQ(log->order, (std::vector<std::string>{"keyboard on", "keyboard off", "save", "after the save"}));
}

}  // namespace
}  // namespace glimmora::shell_detail
