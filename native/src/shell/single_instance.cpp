// The single-instance guard: a lock file and a Unix-domain socket in the
// per-user runtime folder. The first launch holds the lock and listens; a
// later launch finds the lock taken, hands its working folder and arguments
// to the running instance over the socket and ends with status 0 before any
// window exists. Every descriptor is close-on-exec, so a relaunch (execv)
// releases the lock and the socket instead of meeting its own guard.
#include "base/runtime_dir.h"
#include "base/spawn_thread.h"
#include "shell/shell_internal.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

// One later launch: only a peer running as this user is heard; it gets a
// one-byte answer once its message is read, then the callback runs here on
// the listener thread.
void serve_connection(int fd, SecondInstanceCallback callback) {
  ucred peer{};
  socklen_t len = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || len != sizeof peer || peer.uid != geteuid()) {
    close(fd);
    return;
  }
  set_timeout(fd, SO_RCVTIMEO, 2);
  std::string data;
  char buf[4096];
  for (;;) {
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > kMaxMessage) break;
  }
  const bool complete = data.size() <= kMaxMessage && !data.empty() && data.back() == '\0';
  if (complete) write_all(fd, std::string(1, kAck));
  close(fd);
  if (!complete) return;
  std::vector<std::string> parts = split_nul(data);
  std::string cwd = parts.front();
  parts.erase(parts.begin());
  if (callback != nullptr) callback(AppHandle{}, std::move(parts), std::move(cwd));
}

[[noreturn]] void listen_for_launches(int listener, SecondInstanceCallback callback) {
  for (;;) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    serve_connection(fd, callback);
  }
}

// A later launch: hands the launch to the running instance. The running
// instance may still be starting (lock taken, socket not yet bound), so the
// connection is retried for a few seconds.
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
    return std::string("the running instance did not answer");
  }
  return std::string("the running instance cannot be reached");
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
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
