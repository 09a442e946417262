// The running program's file on disk, for what starts it again (the login
// item, the relaunch). The kernel's link to it, /proc/self/exe, names the
// file the process was started from; once that file was removed, or a new
// one renamed over it (an upgrade, as package managers and installers do),
// the link's text is that path with " (deleted)" after it. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace glimmora {

// The device and inode of a file: what tells the running file from a new one
// at the same path.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

// The link text without the kernel's " (deleted)" at its end; none when the
// text does not end so.
std::optional<std::string> without_deleted_mark(std::string_view link_text);

// Whether a regular file that may be executed stands at `path` (a link is
// followed).
bool is_executable_file(const std::string& path);

// A program file on disk for the running one, from the link text and the
// running file's identity: the text as it is when it names the running file
// (a name that itself ends in " (deleted)" included), else, for a text marked
// deleted, the path without the mark when an executable file stands there
// now (the upgrade). None when no program stands there.
std::optional<std::string> program_on_disk(std::string_view link_text, FileIdentity running);

// program_on_disk for this process: the path, or the error number of a
// link that could not be read, or neither when no program stands where this
// one was started from.
struct ProgramPath {
  std::optional<std::string> path;
  int os_error = 0;
};
ProgramPath running_program_on_disk();

}  // namespace glimmora
