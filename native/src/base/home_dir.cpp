#include "base/home_dir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace glimmora {

namespace {

constexpr long kDefaultPasswdBuffer = 512;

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

std::optional<std::string> find_home_dir() {
  // A relative HOME would put files under whatever the working folder
  // happens to be; it counts as unset.
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home);
  return user_database_home();
}

}  // namespace glimmora
