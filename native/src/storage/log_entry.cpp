// Sanitizing and cutting one log message into its entry.
#include "storage/log_entry.h"

#include <cstdint>

namespace glimmora {

namespace {

// Turns a message of arbitrary bytes into one bounded log line. format_log_entry puts the time in
// front and passes the text to sanitize_log_text, which decodes one character at a time, replaces
// line breaks, control characters and malformed bytes, and stops at a limit on characters examined
// or on bytes written. The sanitized text holds no line feed, so the one added at the end marks
// the end of the entry.
constexpr std::size_t kCutTo = kLogTextMaxBytes - kLogTruncatedMark.size();
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Character {
  char32_t code;
  std::size_t length;  // bytes taken from the input
  bool valid;
};

// One UTF-8 character at the start of `text` (which is not empty); a byte
// that starts no well-formed character is taken alone and marked invalid.
Character next_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1Fu; min = 0x80; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0Fu; min = 0x800; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07u; min = 0x10000; }
  else return {0xFFFD, 1, false};
  if (text.size() < length) return {0xFFFD, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return {0xFFFD, 1, false};
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // The minimum refuses overlong forms: E0 80 80 has valid continuation bytes but decodes to 0,
  // below 0x800. Surrogates and codes above 0x10FFFF are refused too.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0xFFFD, 1, false};
  return {code, length, true};
}

bool is_line_break(char32_t c) { return c == U'\r' || c == U'\n'; }

bool becomes_space(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// Drops whole characters from the end until at most `size` bytes remain.
void cut_to(std::string& out, std::size_t size) {
  // Continuation bytes have the form 10xxxxxx, so stepping back over them finds the character's
  // first byte and no partial character is left.
  while (out.size() > size) {
    std::size_t start = out.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(out[start]) & 0xC0u) == 0x80u) --start;
    out.resize(start);
  }
}

}  // namespace

std::string sanitize_log_text(std::string_view text) {
  std::string out;
  out.reserve(kLogTextMaxBytes);
  bool after_break = false;
  std::size_t examined = 0;
  while (!text.empty()) {
    // The byte limit alone would not bound the work: after the first, each line break in a run
    // adds nothing to the output, so 10,000 line feeds would yield just 3 bytes.
    if (examined == kLogMaxCharacters) {
      cut_to(out, kCutTo);
      out += kLogTruncatedMark;
      return out;
    }
    ++examined;
    const Character c = next_character(text);
    std::string_view piece;
    if (is_line_break(c.code)) {
      piece = after_break ? std::string_view() : std::string_view(" | ");
      after_break = true;
    } else {
      after_break = false;
      if (!c.valid) piece = kReplacement;
      else if (becomes_space(c.code)) piece = " ";
      else piece = text.substr(0, c.length);
    }
    // Tested before appending, so the output never passes 4096 bytes. Cutting to 4096 - 20 = 4076
    // leaves exactly the room the mark needs.
    if (out.size() + piece.size() > kLogTextMaxBytes) {
      cut_to(out, kCutTo);
      out += kLogTruncatedMark;
      return out;
    }
    out += piece;
    text.remove_prefix(c.length);
  }
  return out;
}

std::string millis_to_text(LogMillis value) {
  // The loop below produces no digits for zero.
  if (value == 0) return "0";
  std::string digits;
  while (value != 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  }
  return digits;
}

std::string format_log_entry(LogMillis ms, std::string_view text) {
  std::string entry = "[" + millis_to_text(ms) + "] ";
  entry += sanitize_log_text(text);
  entry += '\n';
  return entry;
}

}  // namespace glimmora
