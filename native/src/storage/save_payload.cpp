// Payload rules and the generation hash.
#include "storage/save_payload.h"

#include "base/json.h"

namespace glimmora {

std::uint64_t fnv1a_64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string hex16(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
    value >>= 4;
  }
  return out;
}

std::optional<std::string> validate_save_payload(std::string_view payload) {
  // The size goes first, so an oversized text is never parsed.
  if (payload.size() > kSavePayloadCap) return std::string("save payload exceeds 16 MiB");
  if (!is_strict_json(payload)) return std::string("save payload is not valid JSON");
  // A strict JSON text whose first non-blank byte opens an object is an
  // object; no document is built for a text of up to 16 MiB.
  const std::size_t first = payload.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || payload[first] != '{') {
    return std::string("save payload root must be an object");
  }
  return std::nullopt;
}

std::optional<std::string> check_save_text(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::nullopt;
  return std::string("save file is not UTF-8");
}

bool has_unusable_prefix(std::string_view bytes) { return bytes.substr(0, kUnusablePrefix.size()) == kUnusablePrefix; }

}  // namespace glimmora
