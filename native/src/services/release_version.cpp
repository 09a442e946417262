// Release-version rule and white-space trim for the update probe.
#include "services/release_version.h"

#include <cstdint>

namespace glimmora {

bool parse_release_version(std::string_view text) {
  int parts = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (++parts > 3) return false;
    if (part.empty() || (part.size() > 1 && part[0] == '0')) return false;
    std::uint64_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      // Checked after each digit, so the next multiplication starts from at most 4294967295 and a
      // long run of digits cannot wrap the 64-bit value.
      if (value > 4294967295ULL) return false;
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 3;
}

namespace {

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the well-formed sequence of `len` bytes at `p`.
char32_t decode(const unsigned char* p, std::size_t len) {
  if (len == 1) return p[0];
  // The shift leaves just the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for
  // three, 0x07 for four.
  char32_t c = p[0] & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) c = (c << 6) | (p[i] & 0x3F);
  return c;
}

std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

}  // namespace

std::string_view trim_unicode_whitespace(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t begin = 0, end = text.size();
  while (begin < end) {
    const std::size_t len = sequence_length(bytes[begin]);
    // The length test comes first so that decode never reads beyond `end`.
    if (begin + len > end || !is_unicode_space(decode(bytes + begin, len))) break;
    begin += len;
  }
  while (end > begin) {
    // Steps back from the last byte to the lead of its character: for U+3000 (E3 80 80) `start`
    // moves back two bytes.
    std::size_t start = end - 1;
    while (start > begin && is_continuation(bytes[start])) --start;
    if (!is_unicode_space(decode(bytes + start, end - start))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

}  // namespace glimmora
