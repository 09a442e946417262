// Finding and ensuring the data folder.
#include "storage/data_dir.h"

#include "config/app_config.h"
#include "storage/safe_files.h"

#include <cstdlib>
#include <sys/stat.h>

namespace glimmora {

namespace {

// Works out where the user's data lives and makes sure that folder exists. resolve_data_dir takes
// a path from locate_data_dir, which tries the test override, then XDG_DATA_HOME, then the home
// folder, and hands it to ensure_data_dir. The variables read here count only when they begin with
// a slash, so an empty or relative value is treated as unset.
std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::optional<std::string> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::string> test_data_dir_override() {
  const char* value = std::getenv(kTestDataDirEnv);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  const std::string folder = value;
  // The marker is looked up through links on purpose: a linked marker counts.
  struct stat st {};
  if (stat(join(folder, kTestProfileMarker).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return folder;
}

TextResult<std::string> ensure_data_dir(const std::string& path) {
  FileResult<> ensured = ensure_regular_dir(path, true);
  if (!ensured) return TextResult<std::string>::failure(error_to_text(ensured.error()));
  return path;
}

std::optional<std::string> locate_data_dir() {
  // The override is used as it stands; the identifier is appended only to the user's data folder.
  if (std::optional<std::string> override_dir = test_data_dir_override()) return override_dir;
  std::optional<std::string> data_home = absolute_env("XDG_DATA_HOME");
  if (!data_home) {
    std::optional<std::string> home = find_home_dir();
    if (!home) return std::nullopt;
    // A home of /home/u gives /home/u/.local/share, and join adds no second slash if the home
    // already ends in one.
    data_home = join(*home, ".local/share");
  }
  return join(*data_home, config::kIdentifier);
}

TextResult<std::string> resolve_data_dir() {
  std::optional<std::string> dir = locate_data_dir();
  if (!dir) return TextResult<std::string>::failure("unknown path");
  return ensure_data_dir(*dir);
}

}  // namespace glimmora
