// The URL standard's host rules for https hosts: UTF-8, the forbidden
// domain code points and the IPv4 number forms.
#include "services/url_host.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmora {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      // Leads C0 and C1 are left out because they could only begin overlong forms of ASCII.
      n = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // `i + n` is the index of the last continuation byte, so a sequence cut short is refused
    // before it is read.
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF. E0 80 AF, for example, decodes
    // to 0x2F, which is below 0x800.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

bool forbidden_domain_byte(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return true;
  switch (c) {
    case '#': case '%': case '/': case ':': case '<': case '>': case '?': case '@':
    case '[': case '\\': case ']': case '^': case '|':
      return true;
    default:
      return false;
  }
}

// Gives at least one part even for empty text, so callers may use back() unchecked; a trailing dot
// yields an empty last part.
std::vector<std::string_view> split_dots(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = s.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, dot - start));
    start = dot + 1;
  }
}

// One IPv4 part: decimal, octal after a leading 0, hex after 0x; "0x" alone
// is 0. Values past 2^32 only need to be known as too large.
std::optional<std::uint64_t> ipv4_number(std::string_view part) {
  if (part.empty()) return std::nullopt;
  int radix = 10;
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
    radix = 16;
    part.remove_prefix(2);
  } else if (part.size() >= 2 && part[0] == '0') {
    // A lone "0" stays decimal. "010" is read as 8, while "08" has no value because 8 is not an
    // octal digit.
    radix = 8;
    part.remove_prefix(1);
  }
  if (part.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : part) {
    const int d = hex_value(c);
    if (d < 0 || d >= radix) return std::nullopt;
    // Growth stops once the value reaches 2^40, far above any limit tested later, so it cannot
    // overflow. The loop still goes on, since a bad digit further along must refuse the part.
    if (value < (std::uint64_t{1} << 40)) value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
  }
  return value;
}

// The last label (a trailing empty one dropped) is all digits or parses as
// an IPv4 number: the host must then be an IPv4 address.
bool ends_in_a_number(std::string_view host) {
  std::vector<std::string_view> parts = split_dots(host);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  // Catches labels such as "08", which ipv4_number rejects: they still count as numbers, so the
  // host goes to valid_ipv4 and is refused there rather than passing as a name.
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  return ipv4_number(last).has_value();
}

bool valid_ipv4(std::string_view host) {
  std::vector<std::string_view> parts = split_dots(host);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return false;
  std::vector<std::uint64_t> numbers;
  for (std::string_view part : parts) {
    const auto n = ipv4_number(part);
    // An empty part in the middle, as in "1..2", ends here too.
    if (!n) return false;
    numbers.push_back(*n);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return false;
  }
  // The last number fills the bytes the earlier parts leave over. Four parts give a limit of 256,
  // "127.1" gives 2^24 for its 1, and a single number gives 2^32. One to four numbers keep the
  // shift between 8 and 32.
  const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  return numbers.back() < limit;
}

}  // namespace

bool url_host_follows_standard(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') return host.back() == ']';
  std::string decoded(host);
  if (!valid_utf8(decoded)) return false;
  for (char& c : decoded) {
    const auto b = static_cast<unsigned char>(c);
    if (forbidden_domain_byte(b)) return false;
    if (b >= 'A' && b <= 'Z') c = static_cast<char>(b - 'A' + 'a');
  }
  // Only the last label decides: "1.example" passes as a name, while "example.1" must be an IPv4
  // address and fails on "example".
  if (ends_in_a_number(decoded)) return valid_ipv4(decoded);
  return true;
}

}  // namespace glimmora
