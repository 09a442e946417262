// The rules a save text must pass before it is written or loaded, the hash
// that names and checks generations, and the size caps of the save files.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr std::uint64_t kSavePayloadCap = 16777216;  // 16 MiB
inline constexpr std::uint64_t kSaveFileCap = 25165824;     // 24 MiB read cap of a generation
inline constexpr std::uint64_t kCheckpointCap = 4096;
inline constexpr std::string_view kUnusablePrefix = "GMENC1:";

// 64-bit FNV-1a over the raw bytes.
std::uint64_t fnv1a_64(std::string_view bytes);

// The hash as 16 lower-case hexadecimal digits.
std::string hex16(std::uint64_t value);

// None when the payload is at most 16 MiB, one strict JSON text and an
// object; else the reason ("save payload exceeds 16 MiB", "save payload is
// not valid JSON", "save payload root must be an object").
std::optional<std::string> validate_save_payload(std::string_view payload);

// The load's text rule: none for valid UTF-8, else "save file is not UTF-8".
std::optional<std::string> check_save_text(std::string_view bytes);

// True when the bytes begin with "GMENC1:": such a file is never used.
bool has_unusable_prefix(std::string_view bytes);

}  // namespace glimmora
