// The structural check every photo passes before it is written or handed
// back: signature, header fields, chunk walk, all under fixed limits. CRCs are
// not compared. Any thread.
#pragma once

#include "storage/file_error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr std::uint64_t kPngMinBytes = 45;
inline constexpr std::uint64_t kPngMaxBytes = 50'331'648;        // 48 MiB
inline constexpr std::size_t kPngPayloadMaxBytes = 67'108'864;   // base64 of more than 48 MiB
inline constexpr std::uint32_t kPngMaxSide = 16'384;
inline constexpr std::uint64_t kPngMaxPixels = 67'108'864;
inline constexpr std::size_t kPngMaxChunks = 8'192;

// True when the bytes are a PNG file within the limits (size, dimensions,
// depth and colour type, chunk count and order).
bool png_structure_ok(std::string_view bytes);

// The PNG bytes of a base64 payload, or "invalid png payload size",
// "invalid png base64" or "invalid png structure". Length and alphabet are
// tested before anything is decoded.
TextResult<std::string> decode_png_payload(std::string_view text);

}  // namespace glimmora
