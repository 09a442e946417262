// A child process saves in a loop and is killed with SIGKILL at many points;
// after each kill the load must give back the last acknowledged payload or
// the one that was being saved, whole, never an empty profile.
#include "storage/save_store.h"

#include "save_fixture.h"

#include <cerrno>
#include <chrono>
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
  const std::uint64_t ready = 0;
  if (write(fd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(5);
  for (std::uint64_t n = first;; ++n) {
    if (save_state(payload(n))) _exit(3);
    if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
}

// Reads one number the child sent; none once it is gone.
std::optional<std::uint64_t> next_report(int fd) {
  std::uint64_t n = 0;
  if (read(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return std::nullopt;
  return n;
}

TEST_F(SaveStoreTest, KilledSavesNeverLoseTheLastAcceptedGeneration) {
  using Clock = std::chrono::steady_clock;
  std::uint32_t random = 12345;
  const auto roll = [&random](std::uint32_t below) {
    random = random * 1103515245u + 12345u;
    return (random >> 8) % below;
  };
  std::uint64_t next = 1;                 // the first number the next child saves
  std::optional<std::uint64_t> accepted;  // what the last load gave
  long save_us = 2000;                    // the pace of one save, measured as we go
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
    // The kill lands after 0 to 3 acknowledged saves, somewhere within the
    // next one: the pace only spreads the kill points, nothing is timed.
    ASSERT_EQ(next_report(pipe_fds[0]), std::optional<std::uint64_t>(0)) << "the child did not start";
    std::optional<std::uint64_t> acked;
    auto last = Clock::now();
    for (std::uint32_t k = roll(4); k > 0; --k) {
      acked = next_report(pipe_fds[0]);
      ASSERT_TRUE(acked.has_value()) << "the child stopped saving";
      const auto now = Clock::now();
      save_us = std::max<long>(50, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count()));
      last = now;
    }
    usleep(static_cast<useconds_t>(roll(static_cast<std::uint32_t>(save_us) + 1)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
    while (std::optional<std::uint64_t> more = next_report(pipe_fds[0])) acked = more;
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
    next = in_flight + 1;
  }
  // No load ever found nothing to take: "recovery" holds at most the states
  // passed over for the backup (a save killed between its rename and its
  // checkpoint), never a backup or a checkpoint.
  for (const std::string& name : names_in(at("recovery"))) {
    EXPECT_TRUE(name == "README.txt" || name.rfind("rejected-state-", 0) == 0) << name;
  }
}

}  // namespace
}  // namespace glimmora
