// The checkpoint "state.chk": a sequence number and the hashes of the
// current and previous payload, written after every save and used by the
// load to tell an accepted generation from a torn, stale or edited one.
// It protects integrity only; nothing is secret in it. Any thread (callers
// hold save_lock).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr const char* kCheckpointName = "state.chk";
inline constexpr const char* kCheckpointTempName = "state.chk.tmp";

struct SaveCheckpoint {
  std::uint64_t seq = 0;
  std::uint64_t cur = 0;
  std::optional<std::uint64_t> prev;
};

// Compact JSON, keys in byte order: {"cur":N,"prev":N|null,"seq":N}.
std::string serialize_checkpoint(const SaveCheckpoint& checkpoint);

// The checkpoint in these bytes; any defect means none.
std::optional<SaveCheckpoint> parse_checkpoint(std::string_view bytes);

// The checkpoint of the data folder; unreadable or defective means none.
std::optional<SaveCheckpoint> read_checkpoint(const std::string& data_dir);

// Writes the next checkpoint for `payload` (seq + 1, or 1 without a usable
// one) through "state.chk.tmp", flushed before the rename and the folder
// after it. The error text on failure; the temporary file stays then.
std::optional<std::string> write_checkpoint(const std::string& data_dir, std::string_view payload,
                                            const std::optional<std::string>& previous);

// True without a checkpoint, when the candidate's hash is `cur`, while `seq`
// is below 3, or when the hash is `prev`.
bool checkpoint_accepts(const std::optional<SaveCheckpoint>& checkpoint, std::string_view candidate);

}  // namespace glimmora
