// XML escaping and the login item's property list.
#include "services/plist_text.h"

#include "config/app_config.h"
#include "base/json.h"

namespace glimmora {

namespace {

// The code point of the UTF-8 sequence at `at` (valid input), advancing `at`.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  const char32_t lead = byte(at);
  std::size_t length = 1;
  char32_t value = lead;
  // Testing the lead byte from the highest range down is enough to find the length, because valid
  // input always has a lead byte at `at`. For the bytes C3 A9 the length is 2 and the lead keeps
  // 0x03, then (0x03 << 6) | 0x29 gives U+00E9.
  if (lead >= 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    value = lead & 0x1F;
  }
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(at + i) & 0x3F);
  at += length;
  return value;
}

// Surrogates need no test here, since valid UTF-8 cannot encode them.
bool xml_can_hold(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

TextResult<std::string> escape_plist_text(std::string_view text) {
  constexpr const char* kRefused = "autostart path contains a character XML cannot represent";
  // Has to run before the loop: next_code_point reads the continuation bytes with no bounds check,
  // so a sequence cut off at the end would be read past the text.
  if (!is_valid_utf8(text)) return TextResult<std::string>::failure(kRefused);
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const char32_t c = next_code_point(text, at);
    if (!xml_can_hold(c)) return TextResult<std::string>::failure(kRefused);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Copies the source bytes from `start` to the advanced `at`, so a multi-byte character
      // passes through unchanged.
      default: out.append(text.substr(start, at - start)); break;
    }
  }
  return out;
}

TextResult<std::string> compose_launch_agent_plist(std::string_view executable) {
  TextResult<std::string> path = escape_plist_text(executable);
  if (!path) return path;
  std::string doc;
  doc += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  doc += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
  doc += "<plist version=\"1.0\"><dict>\n";
  doc += std::string("<key>Label</key><string>") + config::kIdentifier + "</string>\n";
  // The path is already escaped here, and as one array element it stays a single argument even
  // when it holds spaces.
  doc += "<key>ProgramArguments</key><array><string>" + path.value() + "</string></array>\n";
  doc += "<key>RunAtLoad</key><true/>\n";
  doc += "</dict></plist>\n";
  return doc;
}

}  // namespace glimmora
