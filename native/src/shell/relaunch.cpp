// Relaunch: the same program and arguments in place of this process.
#include "base/running_program.h"
#include "shell/shell_internal.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <dirent.h>
#include <fcntl.h>
#include <cstdlib>
#include <linux/close_range.h>
#include <sys/auxv.h>
#include <sys/syscall.h>

namespace glimmora {

namespace {

constexpr const char* kRunningImage = "/proc/self/exe";

std::vector<std::string>& saved_args() {
  static auto* v = new std::vector<std::string>;
  return *v;
}

// The file name this process was started by, absolute (the working folder
// of the start before a relative one); empty when unknown. Written once at
// entry.
std::string& start_path() {
  static auto* path = new std::string;
  return *path;
}

std::string started_by() {
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (name == nullptr || *name == '\0') return {};
  if (*name == '/') return name;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return {};
  return std::string(cwd) + "/" + name;
}

// The kernel names a process after the file name it was started by (what
// ps, pgrep -x and killall read), so the new image is started by the same
// name: the path this one was started from, where the program (or a newer
// one renamed over it) stands. With none there, the running program's file
// on disk; with none at all, the running image itself, which stays
// reachable while it runs (its name then reads "exe").
std::string relaunch_program() {
  const std::string& start = start_path();
  if (!start.empty() && is_executable_file(start)) return start;
  if (std::optional<std::string> path = running_program_on_disk().path) return *path;
  return kRunningImage;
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
  start_path() = started_by();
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
  const std::string program = relaunch_program();
  execv(program.c_str(), argv.data());
  // A file there that does not start (a half-written upgrade): this image.
  if (program != kRunningImage) execv(kRunningImage, argv.data());
  return std::string("relaunch failed: ") + std::strerror(errno);
}

}  // namespace glimmora
