#include "base/runtime_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

std::string absolute_env(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && v[0] == '/') ? std::string(v) : std::string();
}

}  // namespace

RuntimeDirResult per_user_runtime_dir() {
  if (std::string xdg = absolute_env("XDG_RUNTIME_DIR"); !xdg.empty()) return {xdg, {}};

  std::string tmp = absolute_env("TMPDIR");
  if (tmp.empty()) tmp = "/tmp";
  while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
  const std::string dir = tmp + "/glimmora-" + std::to_string(getuid());

  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return {std::nullopt, "cannot create runtime folder " + dir + ": " + std::strerror(errno)};
  }
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) return {std::nullopt, "cannot inspect runtime folder " + dir + ": " + std::strerror(errno)};
  if (S_ISLNK(st.st_mode)) return {std::nullopt, "runtime folder " + dir + " is a symbolic link"};
  if (!S_ISDIR(st.st_mode)) return {std::nullopt, "runtime folder " + dir + " is not a folder"};
  if (st.st_uid != getuid()) return {std::nullopt, "runtime folder " + dir + " belongs to another user"};
  if ((st.st_mode & 077) != 0) return {std::nullopt, "runtime folder " + dir + " is open to other users"};
  return {dir, {}};
}

}  // namespace glimmora
