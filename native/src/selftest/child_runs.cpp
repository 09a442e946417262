// Child processes of the network suite: one at a time, each reaped before
// the run returns, each killed when it outlives its time-out.
#include "selftest/child_runs.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// posix_spawn takes the environment explicitly; handing it this pointer gives the child the
// parent's variables.
extern char** environ;

namespace glimmora {

namespace {

using Clock = std::chrono::steady_clock;

// Generous, so a slow sanitizer build still finishes; a child that hangs
// past it is killed and counts as failed.
constexpr std::chrono::seconds kChildTimeout{10};

// readlink neither adds a terminator nor reports truncation, so the length builds the string and a
// result that fills the buffer is refused: 4095 bytes is the longest path accepted.
std::optional<std::string> own_executable() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// A pid of -1 means that there is no child to reap and that error holds the reason.
struct Spawned {
  pid_t pid = -1;
  std::string error;
};

// Starts the executable with the one option; standard error (and, without a
// pipe, standard output) go to /dev/null, standard input is inherited.
Spawned spawn_child(const std::string& exe, const std::string& option, int stdout_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdout_fd >= 0) {
    // The duplicate on standard output lacks close-on-exec, so it survives the exec while the
    // O_CLOEXEC pipe ends close in the child.
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string arg0 = exe;
  std::string arg1 = option;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  Spawned spawned;
  const int started = posix_spawn(&spawned.pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    spawned.pid = -1;
    spawned.error = std::string("child could not be started: ") + std::strerror(started);
  }
  return spawned;
}

// The child's wait status, or none when it was still running at the
// deadline (it is killed and reaped then).
std::optional<int> wait_child(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  // WNOHANG keeps the loop able to watch the deadline. The child is polled before the clock, so
  // one that has already exited still yields its status when the deadline has passed.
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

void kill_and_reap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// An exit code of 7 reads "exit status: 7"; run_child_status puts "child command exited with " in
// front.
std::string describe_status(int status) {
  if (WIFEXITED(status)) return "exit status: " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal: " + std::to_string(WTERMSIG(status));
  return "wait status: " + std::to_string(status);
}

}  // namespace

BodyRead read_capped_response(const BodySource& source) { return read_body_bounded(source, kChildResponseCap); }

ChildProbe run_child_probe(const std::string& option) {
  const std::optional<std::string> exe = own_executable();
  if (!exe) return {std::nullopt, "the running executable cannot be located"};
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {std::nullopt, std::string("child stdout unavailable: ") + std::strerror(errno)};
  // One deadline covers both reading and waiting, so the run gets 10 seconds in total and not 10
  // for each.
  const Clock::time_point deadline = Clock::now() + kChildTimeout;
  const Spawned spawned = spawn_child(*exe, option, fds[1]);
  // The parent's copy of the write end must go before reading, or the pipe would never report end
  // of file after the child exits.
  close(fds[1]);
  if (spawned.pid < 0) {
    close(fds[0]);
    return {std::nullopt, spawned.error};
  }
  const int out = fds[0];
  const BodySource source = [out, deadline](std::span<char> into) -> SourceRead {
    // Recomputed on each call, so a child that trickles output cannot extend its time; at most
    // 10000 ms, which fits poll's int.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {0, ETIMEDOUT};
    pollfd ready{out, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0) return {0, errno};
    if (polled == 0) return {0, ETIMEDOUT};
    // Closing the child's end also wakes poll; read then returns 0, passed on as zero bytes with
    // no error.
    const ssize_t n = read(out, into.data(), into.size());
    if (n < 0) return {0, errno};
    return {static_cast<std::size_t>(n), 0};
  };
  BodyRead body = read_capped_response(source);
  close(out);
  if (!body.ok()) {
    // After an oversized reply, a read error or a timeout the child may still be running, so it is
    // killed before being reaped.
    kill_and_reap(spawned.pid);
    const BodyError& error = *body.error;
    return {std::nullopt, error.kind == BodyErrorKind::invalid_data ? error.message : std::strerror(error.os_error)};
  }
  // End of output is not the end of the process: a child that closed its output can still hang or
  // fail, so the exit status decides whether the bytes count.
  const std::optional<int> status = wait_child(spawned.pid, deadline);
  if (!status) return {std::nullopt, "child command timed out"};
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return {std::nullopt, "child command failed"};
  return {std::move(body.bytes), ""};
}

std::optional<std::string> run_child_status(const std::string& option) {
  const std::optional<std::string> exe = own_executable();
  if (!exe) return std::string("the running executable cannot be located");
  const Spawned spawned = spawn_child(*exe, option, -1);
  if (spawned.pid < 0) return spawned.error;
  const std::optional<int> status = wait_child(spawned.pid, Clock::now() + kChildTimeout);
  if (!status) return std::string("child command timed out");
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return std::nullopt;
  return "child command exited with " + describe_status(*status);
}

}  // namespace glimmora
