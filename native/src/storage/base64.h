// Standard base64 (A-Z, a-z, 0-9, "+", "/", "=" padding) for the photo
// payloads: a strict decoder and the padded encoder. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

// The decoded bytes, or none when the length is not a multiple of 4, a byte
// lies outside the alphabet, or "=" appears other than as one or two final
// characters. Bits left over in the last character are ignored.
std::optional<std::string> decode_base64(std::string_view text);

// The bytes as base64 with "=" padding.
std::string encode_base64(std::string_view bytes);

}  // namespace glimmora
