// The per-user runtime folder: the single-instance lock and socket, the tray
// icon theme and (unless $TMPDIR is private) the panic log live there. Only a
// folder no other user can reach is used: another user who could read or
// plant names in it could stand in for the running game.
#pragma once

#include <optional>
#include <string>

namespace glimmora {

struct RuntimeDirResult {
  std::optional<std::string> path;
  std::string error;  // set when path is empty: why no candidate was usable
};

// Why `path` is not a private folder of this user, or none when it is: it
// must be a folder itself (not a link to one), owned by the effective user,
// with no group or other permission bits. Trailing slashes are ignored (they
// would make the inspection follow a link). Any thread.
std::optional<std::string> private_folder_problem(const std::string& path);

// The first usable of: $XDG_RUNTIME_DIR when absolute (never created);
// "glimmora-<uid>" in the temporary folder ($TMPDIR when absolute, else
// /tmp); "glimmora-<uid>" in the cache folder ($XDG_CACHE_HOME when absolute,
// else the home folder's ".cache"). The last two are created with mode 0700
// when missing and checked like the first once made, so a folder another
// user made under that name first is passed over. Nothing is cached. Any
// thread.
RuntimeDirResult per_user_runtime_dir();

}  // namespace glimmora
