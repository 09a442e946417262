// One-way copy of the folder an earlier version kept its data in
// ("com.glimmora.app" beside the data folder) into the data folder, at
// start, while the data folder has no "state.json" yet. Bounded in depth and
// file size, links never followed, each file through a flushed temporary
// file. Runs on the setup thread before any page command; takes no lock.
#pragma once

#include "storage/file_error.h"

#include <cstdint>
#include <string>

namespace glimmora {

inline constexpr std::uint64_t kMigrationFileCap = 67108864;  // 64 MiB
inline constexpr unsigned kMigrationMaxDepth = 8;

struct MigrationCounters {
  std::uint64_t copied = 0;
  std::uint64_t dirs = 0;
  std::uint64_t skipped = 0;
};

// Copies one regular file of at most 64 MiB onto `destination` (an existing
// regular file is replaced) through "<destination>.tmp", flushed first.
FileResult<> copy_bounded_file(const std::string& source, const std::string& destination);

// Copies the folder `source` into `destination` (created when missing).
// Single entries that cannot be copied are counted as skipped; at depth 0 a
// "state.json" entry is copied after every other entry, so a data folder
// holding "state.json" always holds the rest of the migration too.
FileResult<> migrate_legacy_tree(const std::string& source, const std::string& destination, unsigned depth,
                                 MigrationCounters& counters);

// The start-up trigger: migrates when no test data folder is in force, the
// data folder has no "state.json" and the legacy folder has one. Silent.
void migrate_legacy_data();

}  // namespace glimmora
