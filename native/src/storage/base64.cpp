// Base64 decoding and encoding over the standard alphabet.
#include "storage/base64.h"

#include <array>
#include <cstdint>

namespace glimmora {

namespace {

// Converts between bytes and base64 text, four characters for every three bytes. Encoding indexes
// this alphabet with 6-bit values, and decoding uses a reverse table built from the same string at
// compile time, so the two directions cannot disagree. Decoding is strict: a wrong length or a
// character outside the alphabet, line breaks included, gives nullopt, while empty text gives an
// empty result.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> make_values() {
  std::array<std::uint8_t, 256> values{};
  for (auto& v : values) v = kNotInAlphabet;
  // The character's code is the index and its position the value, so 'A' maps to 0 and '/' to 63;
  // all other entries keep the marker, which no 6-bit value can equal.
  for (std::uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  return values;
}

constexpr std::array<std::uint8_t, 256> kValues = make_values();

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // At most two "=" are taken off the end, leaving "TQ" of "TQ==".
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::string_view body = text.substr(0, text.size() - padding);
  std::string bytes;
  bytes.reserve(body.size() / 4 * 3 + 2);
  std::uint32_t group = 0;
  int held = 0;
  for (const char c : body) {
    const std::uint8_t value = kValues[static_cast<unsigned char>(c)];
    if (value == kNotInAlphabet) return std::nullopt;  // a third "=" or an "=" inside lands here too
    group = (group << 6) | value;
    if (++held == 4) {
      bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
      bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
      bytes.push_back(static_cast<char>(group & 0xFF));
      group = 0;
      held = 0;
    }
  }
  // A final group of three characters gives two bytes, of two one byte.
  if (held == 3) {
    // Three characters hold 18 bits, of which the lowest two are dropped: "TWE=" has values 19, 22
    // and 4, so the group is 79236, giving 77 ('M') and 97 ('a').
    bytes.push_back(static_cast<char>((group >> 10) & 0xFF));
    bytes.push_back(static_cast<char>((group >> 2) & 0xFF));
  } else if (held == 2) {
    // Two characters hold 12 bits, of which the lowest four are dropped: "TQ" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 is 77 ('M').
    bytes.push_back(static_cast<char>((group >> 4) & 0xFF));
  } else if (held == 1) {
    return std::nullopt;  // a lone character carries less than one byte
  }
  return bytes;
}

std::string encode_base64(std::string_view bytes) {
  std::string text;
  // Exact size with padding: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8) |
                                std::uint32_t{static_cast<unsigned char>(bytes[i + 2])};
    text.push_back(kAlphabet[(group >> 18) & 63]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(kAlphabet[(group >> 6) & 63]);
    text.push_back(kAlphabet[group & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits, so the single byte 'M' (77) gives indexes 19 and 16, then
    // two "=": "TQ==".
    std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
    if (rest == 2) group |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
    text.push_back(kAlphabet[(group >> 18) & 63]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

}  // namespace glimmora
