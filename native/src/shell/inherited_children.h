// Children this process holds without having started them: after a relaunch
// (execv of the same process) the previous image's web processes are still
// its children, and nothing of the new image waits for them.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace glimmora {

// The pids whose parent is `parent`, read from the stat files of the process
// folder `proc_root` (normally "/proc"); entries that cannot be read or parsed
// are passed over. Any thread.
std::vector<pid_t> children_of(const std::string& proc_root, pid_t parent);

// Waits, on a detached thread, for each child the process has at this moment,
// so that none of them is left a zombie when it ends. Called at start-up
// before the process starts children of its own: it waits for those pids
// only, never for any child, so other waiters keep their exit statuses.
void reap_inherited_children();

}  // namespace glimmora
