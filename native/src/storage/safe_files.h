// The guarded file primitives every stored file goes through: entry types are
// taken without following links, a whole file is written to a ".tmp" sibling
// and renamed over its target, deletions remove a link itself.
//
// No state and no lock: callers serialise the writes of one target. Any
// thread.
#pragma once

#include "storage/file_error.h"

#include <cstdint>
#include <dirent.h>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

enum class EntryType { regular, directory, symlink, other };

struct EntryInfo {
  EntryType type = EntryType::other;
  std::uint64_t size = 0;
};

// A path holding a NUL byte names no file: it is refused before any call
// with "path contains a NUL byte" (invalid input).
std::optional<FileError> path_text_error(const std::string& path);

// The entry itself, a link not followed. Not-found is an error (is_not_found).
FileResult<EntryInfo> inspect_entry(const std::string& path);

// The last path component when it is a plain name (not "/", "." or ".."),
// and the text before it. "a/b/" gives "a/" and "b".
struct PathLeaf {
  std::string prefix;
  std::string leaf;
};
std::optional<PathLeaf> split_leaf(std::string_view path);

// The temporary sibling: the leaf with ".tmp" appended, in the same folder.
std::optional<std::string> temp_sibling(std::string_view path);

// Creates the folder and its missing ancestors with mode 0777; folders that
// exist already, also through links, are accepted.
FileResult<> create_dir_all(const std::string& path);

// Success when the entry is a directory (a link to one is refused); with
// `create`, a missing one is created with its ancestors.
FileResult<> ensure_regular_dir(const std::string& path, bool create);

// True for a regular file, false when absent; any other type is refused.
FileResult<bool> check_regular_or_absent(const std::string& path);

// Removes a leftover regular file or link at `path`; any other type is
// refused and left alone.
FileResult<> clear_stale_temp(const std::string& path);

// Writes `bytes` to a freshly created file at `path` (a stale one is cleared
// first). A failed write leaves the file behind.
FileResult<> write_temp_file(const std::string& path, std::string_view bytes);

// Both ends checked by check_regular_or_absent, then renamed.
FileResult<> rename_checked(const std::string& from, const std::string& to);

// The whole file through its temporary sibling and one rename. No flush.
FileResult<> write_file_atomic(const std::string& path, std::string_view bytes);

// Opens `path` for reading without following a link or blocking on a pipe
// and takes its type and size from the open descriptor, so an entry swapped
// in after a type check is seen as what it is. The caller closes `fd`.
struct OpenedForRead {
  int fd;
  bool regular;
  std::uint64_t size;
};
FileResult<OpenedForRead> open_for_read_nofollow(const std::string& path);

// Opens the folder `name` (relative to `parent_fd`, or AT_FDCWD) for listing
// without following a link. The caller closes it with closedir.
FileResult<DIR*> open_dir_nofollow_at(int parent_fd, const char* name);

// Removes a file, a link (never its target) or a folder with everything
// beneath it (links inside removed as links). Absent is success.
FileResult<> remove_reset_target(const std::string& path);

}  // namespace glimmora
