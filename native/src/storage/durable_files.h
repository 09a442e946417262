// Flushes to stable storage for the save store and its recovery copies: a written
// file before its rename, and a folder after the renames in it. Any thread.
#pragma once

#include "storage/file_error.h"

#include <string>

namespace glimmora {

// Flushes the regular file at `path` (a link is refused, not followed).
FileResult<> flush_file(const std::string& path);

// Flushes the folder at `path`, so renames inside it survive a power loss.
FileResult<> flush_dir(const std::string& path);

// Moves `from` to `to` only when nothing is at `to`: an existing entry of any
// type stays and the call fails with EEXIST.
FileResult<> rename_no_replace(const std::string& from, const std::string& to);

}  // namespace glimmora
