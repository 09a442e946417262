// The per-user data folder: the test override, else the user's data folder
// ($XDG_DATA_HOME, else the home folder's ".local/share") + the application
// identifier. Resolved and ensured again on every call; nothing is cached.
// Any thread.
#pragma once

#include "base/home_dir.h"
#include "storage/file_error.h"

#include <optional>
#include <string>

namespace glimmora {

inline constexpr const char* kTestDataDirEnv = "GLIMMORA_TEST_DATA_DIR";
inline constexpr const char* kTestProfileMarker = ".glimmora-test-profile";

// The folder named by GLIMMORA_TEST_DATA_DIR, exactly as spelled, when it is
// absolute and holds the marker as a regular file (links followed).
std::optional<std::string> test_data_dir_override();

// Ensures `path` as a directory (created with its ancestors when missing) and
// gives it back, or the error's text.
TextResult<std::string> ensure_data_dir(const std::string& path);

// Where the data folder is, not ensured: the override, else the user's data
// folder + the identifier; none when there is no home to put it in.
std::optional<std::string> locate_data_dir();

// The data folder, ensured; "unknown path" when there is no home to put it in.
TextResult<std::string> resolve_data_dir();

}  // namespace glimmora
