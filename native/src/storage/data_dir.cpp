// Finding and ensuring the data folder.
#include "storage/data_dir.h"

#include "config/app_config.h"
#include "storage/safe_files.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace glimmora {

namespace {

constexpr long kDefaultPasswdBuffer = 512;

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::optional<std::string> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> user_database_home() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0) size = kDefaultPasswdBuffer;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return std::nullopt;
  return std::string(found->pw_dir);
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

std::optional<std::string> find_home_dir() {
  // A relative HOME would put the data under whatever the working folder
  // happens to be; it counts as unset.
  if (std::optional<std::string> home = absolute_env("HOME")) return home;
  return user_database_home();
}

TextResult<std::string> ensure_data_dir(const std::string& path) {
  FileResult<> ensured = ensure_regular_dir(path, true);
  if (!ensured) return TextResult<std::string>::failure(error_to_text(ensured.error()));
  return path;
}

TextResult<std::string> resolve_data_dir() {
  if (std::optional<std::string> override_dir = test_data_dir_override()) return ensure_data_dir(*override_dir);
  std::optional<std::string> data_home = absolute_env("XDG_DATA_HOME");
  if (!data_home) {
    std::optional<std::string> home = find_home_dir();
    if (!home) return TextResult<std::string>::failure("unknown path");
    data_home = join(*home, ".local/share");
  }
  return ensure_data_dir(join(*data_home, config::kIdentifier));
}

}  // namespace glimmora
