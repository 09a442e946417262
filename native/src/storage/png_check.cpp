// PNG structure rule and payload decoding for photos.
#include "storage/png_check.h"

#include "storage/base64.h"

#include <cstring>

namespace glimmora {

namespace {

// Judges PNG bytes without decompressing any image data: signature and header are read at fixed
// offsets, then the chunks are walked by their declared lengths up to IEND. Base64 payloads are
// decoded first and then take the same path. The size test must stay in front, because the fixed
// reads reach byte 28 and rely on the 45-byte minimum.
constexpr unsigned char kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::size_t kHeaderLength = 13;

// The caller makes sure that at + 3 lies inside the view. The bytes 00 00 01 00 give 256.
std::uint32_t be32(std::string_view bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool depth_fits_colour_type(unsigned depth, unsigned colour_type) {
  switch (colour_type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default: return false;
  }
}

bool header_ok(std::string_view bytes) {
  if (be32(bytes, 8) != kHeaderLength || bytes.substr(12, 4) != "IHDR") return false;
  const std::uint32_t width = be32(bytes, 16);
  const std::uint32_t height = be32(bytes, 20);
  if (width < 1 || width > kPngMaxSide || height < 1 || height > kPngMaxSide) return false;
  // Two sides of 16,384 pass the side test but give 268,435,456 pixels, four times this limit.
  if (std::uint64_t{width} * height > kPngMaxPixels) return false;
  const auto field = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])); };
  return depth_fits_colour_type(field(24), field(25)) && field(26) == 0 && field(27) == 0 && field(28) <= 1;
}

}  // namespace

bool png_structure_ok(std::string_view bytes) {
  if (bytes.size() < kPngMinBytes || bytes.size() > kPngMaxBytes) return false;
  if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
  if (!header_ok(bytes)) return false;

  // 8 + 12 + 13 = 33, the first byte after IHDR, which is already counted as chunk one.
  std::size_t at = 8 + kChunkOverhead + kHeaderLength;
  std::size_t chunks = 1;
  bool image_data_begun = false;
  bool ancillary_after_data = false;
  while (at < bytes.size()) {
    if (++chunks > kPngMaxChunks) return false;
    if (bytes.size() - at < kChunkOverhead) return false;
    const std::uint64_t length = be32(bytes, at);
    // The test above keeps this subtraction from wrapping. With 20 bytes left, a length of 8
    // passes and 9 fails.
    if (length > bytes.size() - at - kChunkOverhead) return false;
    const std::string_view type = bytes.substr(at + 4, 4);
    for (const char c : type) {
      if (!is_letter(c)) return false;
    }
    const std::size_t next = at + kChunkOverhead + static_cast<std::size_t>(length);
    // Bytes after IEND are refused, and so is a file whose IDAT chunks were all empty.
    if (type == "IEND") return length == 0 && next == bytes.size() && image_data_begun;
    if (type == "PLTE") {
      // A palette holds at most 256 entries of 3 bytes, hence 768.
      if (length < 1 || length > 768 || length % 3 != 0 || image_data_begun) return false;
    } else if (type == "IHDR") {
      return false;
    } else if (type == "IDAT") {
      // Image data must be consecutive: non-empty IDAT, tEXt, IDAT fails here, while non-empty
      // IDAT, tEXt, IEND passes.
      if (ancillary_after_data) return false;
      if (length > 0) image_data_begun = true;
    } else if (type[0] >= 'A' && type[0] <= 'Z') {
      return false;  // a critical chunk this rule does not know
    } else if (image_data_begun) {
      ancillary_after_data = true;
    }
    at = next;
  }
  return false;  // no IEND
}

TextResult<std::string> decode_png_payload(std::string_view text) {
  // Four characters carry at most three bytes, so the largest payload decodes to 50,331,648 bytes,
  // the file limit.
  if (text.empty() || text.size() > kPngPayloadMaxBytes || text.size() % 4 != 0) {
    return TextResult<std::string>::failure("invalid png payload size");
  }
  std::optional<std::string> bytes = decode_base64(text);
  if (!bytes) return TextResult<std::string>::failure("invalid png base64");
  if (!png_structure_ok(*bytes)) return TextResult<std::string>::failure("invalid png structure");
  return std::move(*bytes);
}

}  // namespace glimmora
