// The save suite's own texts and the watermark parser.
#include "selftest/save_messages.h"

#include "services/release_version.h"

#include <limits>

namespace glimmora {

// Builds failure texts from an operation and a code, and reads a number from UTF-16 text. The
// parser cuts at the first zero unit, converts to UTF-8, trims, and then adds up digits, returning
// at the first step that fails. No state is kept between calls.
std::string os_failure_message(std::string_view operation, int code) {
  return std::string(operation) + " failed (" + std::to_string(code) + ")";
}

std::string registry_key_open_message(int code) {
  return "autostart registry key open failed (" + std::to_string(code) + ")";
}

std::string registry_value_delete_message(int code) { return os_failure_message("autostart registry value delete", code); }

namespace {

// UTF-16 to UTF-8; false on an unpaired surrogate.
bool utf16_to_utf8(std::u16string_view units, std::string& out) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      // Joins the pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t{units[++i]} - 0xDC00);
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    // One to four bytes by size; U+3000 takes three, E3 80 80.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

}  // namespace

TextResult<std::uint64_t> parse_save_watermark(std::u16string_view units) {
  using Parsed = TextResult<std::uint64_t>;
  // Cutting before the conversion means that units after the zero cannot cause a failure. Without
  // a zero, find gives npos and the whole view stays.
  units = units.substr(0, units.find(u'\0'));
  std::string text;
  if (!utf16_to_utf8(units, text)) return Parsed::failure("save registry watermark is not valid UTF-16");
  // The view points into text, which has to live until the loop ends.
  std::string_view digits = trim_unicode_whitespace(text);
  if (digits.empty()) return Parsed::failure("save registry watermark is empty");
  if (digits.front() == '+') digits.remove_prefix(1);
  const Parsed invalid = Parsed::failure("save registry watermark is not a valid sequence");
  // A lone "+" counts as invalid, not as empty.
  if (digits.empty()) return invalid;
  std::uint64_t value = 0;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  for (const char c : digits) {
    if (c < '0' || c > '9') return invalid;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, as the product could wrap: after 1844674407370955161 a 5 still
    // fits and a 6 does not.
    if (value > (kMax - digit) / 10) return invalid;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace glimmora
