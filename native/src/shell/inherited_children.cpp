// Reaping the children a relaunched image inherits from the one before it.
#include "shell/inherited_children.h"

#include "base/spawn_thread.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmora {

namespace {

// The parent pid in the text of /proc/PID/stat: "pid (comm) state ppid ...".
// The command name may hold blanks and parentheses, so the fields are read
// after the last ')'.
bool parent_in_stat(const std::string& stat, pid_t& parent) {
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  long ppid = 0;
  if (!(rest >> state >> ppid) || ppid < 0) return false;
  parent = static_cast<pid_t>(ppid);
  return true;
}

bool all_digits(const char* name) {
  if (*name == '\0') return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

}  // namespace

std::vector<pid_t> children_of(const std::string& proc_root, pid_t parent) {
  std::vector<pid_t> out;
  DIR* dir = opendir(proc_root.c_str());
  if (dir == nullptr) return out;
  while (const dirent* entry = readdir(dir)) {
    if (!all_digits(entry->d_name)) continue;
    std::ifstream file(proc_root + "/" + entry->d_name + "/stat");
    std::string stat;
    if (!std::getline(file, stat)) continue;
    pid_t ppid = 0;
    if (parent_in_stat(stat, ppid) && ppid == parent) out.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
  }
  closedir(dir);
  return out;
}

void reap_inherited_children() {
  std::vector<pid_t> children = children_of("/proc", getpid());
  if (children.empty()) return;
  spawn_detached_thread([children] {
    for (const pid_t child : children) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
  });
}

}  // namespace glimmora
