// The autostart entry's folder and text.
#include "services/autostart_entry.h"

#include "config/app_config.h"
#include "base/json.h"

#include <cstdio>

namespace glimmora {

namespace {

// Judges by the lead byte alone: 0xE2 gives 3. A stray continuation byte such as 0x80 gives 2, so
// the caller must still validate the whole sequence.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  return lead >= 0xE0 ? 3 : 2;
}

// A raw environment value as a double-quoted text with escapes; bytes that
// are not UTF-8 appear as \xHH.
std::string quote_raw_value(std::string_view value) {
  std::string out = "\"";
  std::size_t at = 0;
  while (at < value.size()) {
    const auto c = static_cast<unsigned char>(value[at]);
    const std::size_t length = sequence_length(c);
    char escape[16];
    if (at + length > value.size() || !is_valid_utf8(value.substr(at, length))) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
      out += escape;
      // Only the bad byte is consumed, so reading resumes at the next one: 0xE2 followed by "A" at
      // the end becomes \xE2 and then a plain A.
      ++at;
      continue;
    }
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\u{%x}", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(value.substr(at, length));
    }
    at += length;
  }
  return out + "\"";
}

// A control character: C0, DEL or C1 (U+0080..U+009F, "\xC2\x80".."\xC2\x9F").
bool has_control_character(std::string_view text) {
  // Going byte by byte relies on valid UTF-8, where bytes below 0x80 are whole characters and 0xC2
  // can only be a lead byte.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

}  // namespace

TextResult<std::string> autostart_folder(std::optional<std::string_view> xdg_config_home,
                                         std::optional<std::string_view> home) {
  // An empty or relative value is passed over without an error and HOME decides. When this value
  // is usable, HOME is not looked at, so an unset HOME does no harm.
  if (xdg_config_home && !xdg_config_home->empty() && xdg_config_home->front() == '/') {
    return std::string(*xdg_config_home) + "/autostart";
  }
  if (!home) return TextResult<std::string>::failure("environment variable not found");
  if (!is_valid_utf8(*home)) {
    return TextResult<std::string>::failure("environment variable was not valid unicode: " + quote_raw_value(*home));
  }
  if (home->empty() || home->front() != '/') {
    return TextResult<std::string>::failure("autostart home folder is not an absolute path");
  }
  return std::string(*home) + "/.config/autostart";
}

TextResult<std::string> autostart_exec_value(std::string_view executable) {
  if (!is_valid_utf8(executable)) return TextResult<std::string>::failure("autostart path is not valid UTF-8");
  // The UTF-8 check above has to come first, because has_control_character depends on it.
  if (executable.find('=') != std::string_view::npos || has_control_character(executable)) {
    return TextResult<std::string>::failure("autostart path contains a character the entry cannot represent");
  }
  std::string value = "\"";
  for (const char c : executable) {
    switch (c) {
      // Quoted-argument escape, then the string escape doubles each backslash.
      case '"':
      case '`':
      // Two backslashes and the character: a$b is written as a\\$b. Undoing the string escape
      // leaves a\$b, and undoing the quoting gives a$b again.
      case '$': value += "\\\\"; value += c; break;
      // One backslash becomes four: quoting makes it two, then the string escape doubles both.
      case '\\': value += "\\\\\\\\"; break;
      // A single % would start a field code in an Exec value.
      case '%': value += "%%"; break;
      default: value += c; break;
    }
  }
  return value + "\"";
}

TextResult<std::string> compose_autostart_entry(std::string_view executable) {
  TextResult<std::string> exec = autostart_exec_value(executable);
  if (!exec) return exec;
  std::string entry = "[Desktop Entry]\nType=Application\nName=";
  entry += config::kProductName;
  entry += "\nExec=" + exec.value() + "\n";
  return entry;
}

}  // namespace glimmora
