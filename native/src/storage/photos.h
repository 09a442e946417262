// The photos folder ("photos" in the data folder) and the guarded writing,
// loading and listing of the PNG files in it. Any thread; the photo commands
// serialise themselves with photos_lock().
#pragma once

#include "storage/file_error.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

inline constexpr std::size_t kPhotoListExamineMax = 16'384;
inline constexpr std::size_t kPhotoListKeepMax = 4'096;

// Held by each photo command for its whole run, so two writes of one name
// never interleave. Never destroyed.
std::mutex& photos_lock();

// The data folder's "photos" folder, ensured as a real directory (created
// when `create`), or the error's text.
TextResult<std::string> resolve_photos_dir(bool create);

// Writes a photo through a temporary sibling and one rename, replacing an
// older file (a hard link is replaced, its other name keeps its content).
// Anything but a regular file at `path` gives "photo target is not a regular
// file" and is left alone.
FileResult<> write_photo_file(const std::string& path, std::string_view bytes);

// The bytes of a stored photo: a regular file (a link is not followed) of at
// most 48 MiB that passes the PNG structure check, or the error's text.
TextResult<std::string> load_photo_file(const std::string& path);

// The names of the photo files in `folder`, ascending: regular files of a
// photo's size whose names are photo file names. At most `examine` entries
// are looked at and the `keep` greatest names are returned; a folder that
// cannot be listed gives none.
std::vector<std::string> list_photo_names(const std::string& folder, std::size_t examine, std::size_t keep);

}  // namespace glimmora
