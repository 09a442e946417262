// Relaunch: the same executable and arguments in place of this process.
#include "shell/shell_internal.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <dirent.h>
#include <fcntl.h>
#include <cstdlib>
#include <linux/close_range.h>
#include <sys/syscall.h>

namespace glimmora {

namespace {

std::vector<std::string>& saved_args() {
  static auto* v = new std::vector<std::string>;
  return *v;
}

void mark_all_cloexec() {
  if (DIR* dir = opendir("/proc/self/fd")) {
    const int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
      const int fd = std::atoi(entry->d_name);
      if (fd > 2 && fd != own) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    }
    closedir(dir);
  }
}

}  // namespace

namespace shell_detail {
std::vector<std::string> launch_args() { return saved_args(); }
}  // namespace shell_detail

void shell_save_argv(int argc, char** argv) {
  auto& args = saved_args();
  args.clear();
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
}

std::string shell_relaunch() {
  std::vector<std::string> args = saved_args();
  if (args.empty()) args.emplace_back("glimmora");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  // No lock file, socket or pipe of this image may leak into the next one:
  // every descriptor above 2 is marked close-on-exec (rather than closed, so
  // a failed execv leaves this process working).
  if (syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) mark_all_cloexec();
  execv("/proc/self/exe", argv.data());
  return std::string("relaunch failed: ") + std::strerror(errno);
}

}  // namespace glimmora
