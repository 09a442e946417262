/*
 * Tries up to three candidate folders in order and returns the first that passes the privacy
 * check. The first candidate is only inspected, while the other two are created when missing and
 * then go through the same check. Each refusal is collected, so a total failure reports every
 * reason in one text.
 */
#include "base/runtime_dir.h"

#include "base/home_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

// Unset, empty and relative values all come back as an empty string, so callers need a single
// test.
std::string absolute_env(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && v[0] == '/') ? std::string(v) : std::string();
}

// Stops at one character so that the root stays "/" and does not become empty.
std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// "glimmora-<uid>" in `folder`.
std::string own_folder_in(const std::string& folder) {
  const std::string base = without_trailing_slashes(folder);
  return base + (base == "/" ? "" : "/") + "glimmora-" + std::to_string(getuid());
}

// Makes `dir` (mode 0700) unless something stands there already, then
// checks whatever stands there.
std::optional<std::string> made_private(const std::string& dir) {
  // EEXIST is no failure here: whatever already holds the name, even a link or a file, is judged
  // by the check that follows.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "cannot create " + dir + ": " + std::strerror(errno);
  return private_folder_problem(dir);
}

// The missing ancestors of `dir` are made with mode 0700; ones that exist
// already, also through links, are accepted (a cache folder that is a link
// is common). Only `dir` itself must be private.
std::optional<std::string> made_private_with_ancestors(const std::string& dir) {
  // Starts at index 1 to skip the root and stops before the last component: for /a/b/c it makes /a
  // and /a/b, leaving /a/b/c to made_private.
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    const std::string ancestor = dir.substr(0, slash);
    if (mkdir(ancestor.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create " + ancestor + ": " + std::strerror(errno);
    }
  }
  return made_private(dir);
}

std::string cache_folder() {
  if (std::string cache = absolute_env("XDG_CACHE_HOME"); !cache.empty()) return cache;
  if (std::optional<std::string> home = find_home_dir()) return without_trailing_slashes(*home) + "/.cache";
  return {};
}

}  // namespace

std::optional<std::string> private_folder_problem(const std::string& path) {
  const std::string dir = without_trailing_slashes(path);
  struct stat st {};
  // lstat looks at the name itself; stat would follow a link and report its target, and the link
  // test below could never match.
  if (lstat(dir.c_str(), &st) != 0) return "cannot inspect " + dir + ": " + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return dir + " is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
  if (st.st_uid != geteuid()) return dir + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
  // 077 covers all group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and is refused.
  if ((st.st_mode & 077) != 0) return dir + " is open to other users";
  return std::nullopt;
}

RuntimeDirResult per_user_runtime_dir() {
  std::string passed_over;
  const auto note = [&passed_over](const std::string& problem) {
    passed_over += passed_over.empty() ? problem : "; " + problem;
  };

  if (std::string xdg = absolute_env("XDG_RUNTIME_DIR"); !xdg.empty()) {
    xdg = without_trailing_slashes(xdg);
    std::optional<std::string> problem = private_folder_problem(xdg);
    if (!problem) return {xdg, {}};
    note(*problem);
  }

  std::string tmp = absolute_env("TMPDIR");
  if (tmp.empty()) tmp = "/tmp";
  const std::string in_tmp = own_folder_in(tmp);
  std::optional<std::string> problem = made_private(in_tmp);
  if (!problem) return {in_tmp, {}};
  note(*problem);

  if (const std::string cache = cache_folder(); cache.empty()) {
    note("no home folder for a cache folder");
  } else {
    const std::string in_cache = own_folder_in(cache);
    problem = made_private_with_ancestors(in_cache);
    if (!problem) return {in_cache, {}};
    note(*problem);
  }
  return {std::nullopt, "no private runtime folder: " + passed_over};
}

}  // namespace glimmora
