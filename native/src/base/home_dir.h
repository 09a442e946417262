// The user's home folder, for the folders kept under it (the data folder, the
// cache folder's fallback runtime folder).
#pragma once

#include <optional>
#include <string>

namespace glimmora {

// $HOME when it is an absolute path, else the user database's home of the
// real user id when that is absolute; none otherwise. Any thread.
std::optional<std::string> find_home_dir();

}  // namespace glimmora
