// A child process saves in a loop and is killed with SIGKILL at many points;
// after each kill the load must give back the last acknowledged payload or
// the one that was being saved, whole, never an empty profile.
#include "storage/save_store.h"

#include "save_fixture.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::SaveStoreTest;

constexpr int kKills = 300;

// Distinct sizes, so a torn or mixed file could never pass for another.
std::string payload(std::uint64_t n) {
  return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(1000 + (n * 7919) % 30000, 'p') + "\"}";
}

// Saves payload(first), payload(first + 1), ... and reports each
// acknowledged number on `fd`. Never returns.
[[noreturn]] void save_forever(int fd, std::uint64_t first) {
  save_cache_clear();
  TextResult<std::string> loaded = load_state();  // as the page does at start
  if (!loaded) _exit(4);
  for (std::uint64_t n = first;; ++n) {
    if (save_state(payload(n))) _exit(3);
    if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
}

TEST_F(SaveStoreTest, KilledSavesNeverLoseTheLastAcceptedGeneration) {
  std::uint32_t random = 12345;
  std::uint64_t next = 1;                 // the first number the next child saves
  std::optional<std::uint64_t> accepted;  // what the last load gave
  int with_progress = 0;
  for (int round = 0; round < kKills; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      save_forever(pipe_fds[1], next);
    }
    close(pipe_fds[1]);
    random = random * 1103515245u + 12345u;
    usleep((random >> 8) % 6000);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);

    std::optional<std::uint64_t> acked;
    std::uint64_t n = 0;
    while (read(pipe_fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acked = n;
    close(pipe_fds[0]);

    const std::uint64_t in_flight = acked ? *acked + 1 : next;
    const std::optional<std::uint64_t> last_good = acked ? acked : accepted;
    save_cache_clear();
    TextResult<std::string> loaded = load_state();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    if (loaded.value() == "{}") {
      ASSERT_FALSE(last_good.has_value()) << "round " << round << ": nothing loaded after " << *last_good << " was saved";
    } else if (last_good && loaded.value() == payload(*last_good)) {
      accepted = last_good;
    } else {
      ASSERT_EQ(loaded.value(), payload(in_flight)) << "round " << round;
      accepted = in_flight;
    }
    if (acked) ++with_progress;
    next = in_flight + 1;
  }
  // The kills must have landed among saves, not only before the first.
  EXPECT_GT(with_progress, kKills / 4);
  EXPECT_EQ(kind(at("recovery")), '-');
}

}  // namespace
}  // namespace glimmora
