// The single-instance guard: a lock file and a Unix-domain socket in the
// per-user runtime folder. The first launch holds the lock and listens; a
// later launch finds the lock taken, hands its working folder and arguments
// to the running instance over the socket and ends with status 0 before any
// window exists. Each end checks that the other runs as the same user. Every descriptor is close-on-exec, so a relaunch (execv)
// releases the lock and the socket instead of meeting its own guard.
#include "base/runtime_dir.h"
#include "base/spawn_thread.h"
#include "shell/shell_internal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace glimmora::shell_detail {

namespace {

constexpr std::size_t kMaxMessage = 64 * 1024;
constexpr char kAck = 'A';
// A later launch's whole message must arrive within this time.
constexpr auto kMessageDeadline = std::chrono::seconds(2);
// Connections read at once; more wait in the listen backlog.
constexpr std::size_t kMaxPending = 16;

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

bool socket_address(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

void set_timeout(int fd, int option, int seconds) {
  timeval tv{seconds, 0};
  setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The message: the working folder, then each argument, each ended by NUL.
std::string encode_launch(const std::vector<std::string>& args) {
  std::string cwd;
  if (char* here = getcwd(nullptr, 0)) {
    cwd = here;
    std::free(here);
  }
  std::string out = cwd + '\0';
  for (const std::string& a : args) out += a + '\0';
  return out;
}

std::vector<std::string> split_nul(const std::string& data) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find('\0', start);
    if (end == std::string::npos) break;  // an unfinished last part is dropped
    parts.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The user id of the process at the other end of a connected socket.
std::optional<uid_t> peer_uid(int fd) {
  ucred peer{};
  socklen_t len = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || len != sizeof peer) return std::nullopt;
  return peer.uid;
}

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// One later launch being read. Only a peer running as this user is heard;
// its whole message must arrive before its deadline.
struct Launch {
  int fd = -1;
  std::chrono::steady_clock::time_point deadline;
  std::string data;
};

// Reads what has arrived. True while more is to come; false once the
// message is complete (then `complete` is set), broken or too long.
bool read_some(Launch& launch, bool& complete) {
  char buf[4096];
  for (;;) {
    const ssize_t n = recv(launch.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0) return false;
    if (n == 0) {
      complete = !launch.data.empty() && launch.data.back() == '\0';
      return false;
    }
    launch.data.append(buf, static_cast<std::size_t>(n));
    if (launch.data.size() > kMaxMessage) return false;
  }
}

// Answers a complete message with one byte and lets the launch go, then
// runs the callback here on the listener thread.
void hand_over(Launch& launch, SecondInstanceCallback callback) {
  write_all(launch.fd, std::string(1, kAck));
  close(launch.fd);
  std::vector<std::string> parts = split_nul(launch.data);
  std::string cwd = parts.front();
  parts.erase(parts.begin());
  if (callback != nullptr) callback(AppHandle{}, std::move(parts), std::move(cwd));
}

// The listener thread. Every connection is read as its bytes arrive, each
// against its own deadline, so a peer that sends slowly (or not at all)
// holds up nobody but itself; while kMaxPending are being read, newer
// connections wait in the backlog until one of them ends.
[[noreturn]] void listen_for_launches(int listener, SecondInstanceCallback callback) {
  std::vector<Launch> pending;
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    fds.push_back({listener, static_cast<short>(pending.size() < kMaxPending ? POLLIN : 0), 0});
    int timeout = -1;
    for (const Launch& launch : pending) {
      fds.push_back({launch.fd, POLLIN, 0});
      const int left = remaining_ms(launch.deadline);
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }

    // Only what was polled is looked at: a connection accepted below waits
    // for the next round.
    std::vector<Launch> still;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      Launch& launch = pending[i];
      bool complete = false;
      bool more = true;
      if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) more = read_some(launch, complete);
      if (more && remaining_ms(launch.deadline) == 0) more = false;
      if (more) {
        still.push_back(std::move(launch));
        continue;
      }
      if (complete) {
        hand_over(launch, callback);
      } else {
        close(launch.fd);
      }
    }
    pending = std::move(still);

    if ((fds[0].revents & POLLIN) != 0) {
      const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      if (peer_uid(fd) != geteuid()) {
        close(fd);
        continue;
      }
      pending.push_back({fd, std::chrono::steady_clock::now() + kMessageDeadline, {}});
    }
  }
}

// A later launch: hands the launch to the running instance, and only to a
// listener running as this user (whoever else holds the socket's name
// learns nothing of the launch). The running instance may still be starting
// (lock taken, socket not yet bound), so the connection is retried for a few
// seconds.
std::optional<std::string> notify_running_instance(const std::string& socket_path,
                                                   const std::vector<std::string>& args) {
  sockaddr_un addr{};
  if (!socket_address(socket_path, addr)) return "single-instance socket path is too long: " + socket_path;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno_text("cannot create the single-instance socket");
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    const std::optional<uid_t> listener_uid = peer_uid(fd);
    if (listener_uid != geteuid()) {
      close(fd);
      if (!listener_uid) return errno_text("cannot tell who listens on " + socket_path);
      return socket_path + " is held by another user (uid " + std::to_string(*listener_uid) + ")";
    }
    set_timeout(fd, SO_RCVTIMEO, 5);
    set_timeout(fd, SO_SNDTIMEO, 5);
    char ack = 0;
    const bool sent = write_all(fd, encode_launch(args)) && shutdown(fd, SHUT_WR) == 0;
    ssize_t n = -1;
    if (sent) {
      do n = recv(fd, &ack, 1, 0);
      while (n < 0 && errno == EINTR);
    }
    close(fd);
    if (n == 1 && ack == kAck) return std::nullopt;
    return std::string("the running instance did not answer within 5 s");
  }
  return std::string("the running instance cannot be reached at ") + socket_path;
}

}  // namespace

std::optional<std::string> enter_single_instance(const std::string& identifier, const std::vector<std::string>& args,
                                                 SecondInstanceCallback callback) {
  RuntimeDirResult runtime = per_user_runtime_dir();
  if (!runtime.path) return runtime.error;
  const std::string base = *runtime.path + "/" + identifier;
  const std::string lock_path = base + ".lock";
  const std::string socket_path = base + ".sock";

  const int lock = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return errno_text("cannot open " + lock_path);
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(lock);
    if (err != EWOULDBLOCK) {
      errno = err;
      return errno_text("cannot lock " + lock_path);
    }
    if (std::optional<std::string> error = notify_running_instance(socket_path, args)) {
      return "another instance is running: " + *error;
    }
    shell_cleanup_before_exit();
    _exit(0);
  }
  // The lock stays held (its descriptor open) for the life of the process.

  sockaddr_un addr{};
  if (!socket_address(socket_path, addr)) return "single-instance socket path is too long: " + socket_path;
  struct stat st {};
  if (lstat(socket_path.c_str(), &st) == 0) {
    // Left by an instance that has ended (we hold the lock).
    if (!S_ISSOCK(st.st_mode)) return socket_path + " exists and is not a socket";
    if (unlink(socket_path.c_str()) != 0) return errno_text("cannot remove " + socket_path);
  }
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener < 0) return errno_text("cannot create the single-instance socket");
  if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 8) != 0) {
    std::string error = errno_text("cannot listen on " + socket_path);
    close(listener);
    return error;
  }
  spawn_detached_thread([listener, callback] { listen_for_launches(listener, callback); });
  return std::nullopt;
}

}  // namespace glimmora::shell_detail
