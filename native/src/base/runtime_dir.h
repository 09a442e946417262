// The per-user runtime folder: the single-instance socket, the tray icon
// theme and the panic log's fallback live there.
#pragma once

#include <optional>
#include <string>

namespace glimmora {

struct RuntimeDirResult {
  std::optional<std::string> path;
  std::string error;  // set when path is empty
};

// $XDG_RUNTIME_DIR when set and absolute; else "glimmora-<uid>" in the
// temporary folder ($TMPDIR when absolute, else /tmp), created with mode 0700
// and refused when it is a link, not a folder, not the user's own or open to
// others. Any thread.
RuntimeDirResult per_user_runtime_dir();

}  // namespace glimmora
