// The recovery folder: when no generation is accepted, every readable save
// file is copied into "recovery" under a name made of its label and hash,
// beside a "README.txt" that tells the user what the copies are; a
// generation passed over for the other one is copied there alone.
// Any thread (callers hold save_lock).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr const char* kRecoveryDirName = "recovery";
inline constexpr const char* kRecoveryReadmeName = "README.txt";
inline constexpr std::string_view kRecoveryReadme =
    "Glimmora rejected these save generations because their checkpoint or rollback watermark did not match.\n"
    "They were not loaded. Keep them for manual support/recovery; Settings > RESET removes this folder.\n";

struct RecoveryEntry {
  const char* file;
  const char* label;
  std::uint64_t cap;
  bool generation;  // a save generation (not the checkpoint)
};

extern const std::array<RecoveryEntry, 3> kRecoveryEntries;

// "rejected-" + label + "-" + hex16(fnv1a_64(bytes)) + ".txt".
std::string recovery_name(const char* label, std::string_view bytes);

struct QuarantineOutcome {
  std::uint64_t copied = 0;
  // Every generation that could be read has a copy in "recovery" afterwards
  // (made now or by an earlier quarantine).
  bool generations_kept = true;
};

// Copies each readable row into "recovery", each copy through a flushed
// temporary file and a rename that never replaces, then adds "README.txt"
// when it is missing. Failures are dropped.
QuarantineOutcome quarantine_saves(const std::string& data_dir);

// The number of files copied.
std::uint64_t quarantine_rejected_saves(const std::string& data_dir);

// Copies the bytes of save generation `file` ("state.json" or
// "state.json.bak"), passed over at load for the other one, into
// "recovery" in the same way, beside "README.txt"; true when a copy is there
// afterwards (made now or earlier).
bool keep_passed_over(const std::string& data_dir, std::string_view file, std::string_view bytes);

}  // namespace glimmora
