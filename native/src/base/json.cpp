/*
 * Checks, parses and writes JSON around nlohmann's parser. Incoming text passes raw byte rules
 * first, then an event-only pass that bounds nesting, and only then is a document built from it.
 * Writing walks a value recursively and appends to one string, with floats and strings sent
 * through their own formatters. A separate describer words values for error messages, with its own
 * escaping that is not JSON.
 */
#include "base/json.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace glimmora {

// Decodes each sequence to its code point, because the lead byte alone cannot rule out every bad
// form. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC. Lead bytes 80 to C1 and F5 to FF are
// refused outright; empty input is valid.
bool is_valid_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07u;
    } else {
      return false;
    }
    // Must come before the continuation loop, which would otherwise read past the end of a
    // sequence cut short.
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0u) != 0x80u) return false;
      cp = (cp << 6) | (p[i + k] & 0x3Fu);
    }
    // Refuses overlong forms and values past the Unicode range: E0 9F BF decodes to 0x7FF, which
    // fits two bytes, and F4 90 80 80 to 0x110000. Two-byte overlongs need no test, since C0 and
    // C1 are not accepted as lead bytes.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += len;
  }
  return true;
}

namespace {

// SAX pass that only counts nesting; any event returning false stops parsing.
struct DepthCheck {
  int depth = 0;
  int max_depth;
  explicit DepthCheck(int max) : max_depth(max) {}
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return false; }
  // Counts before comparing, so with a limit of 2 the third open bracket makes depth 3 and stops
  // the parse. Arrays share the counter, and a limit of 0 still admits a bare scalar.
  bool start_object(std::size_t) { return ++depth <= max_depth; }
  bool key(Json::string_t&) { return true; }
  bool end_object() {
    --depth;
    return true;
  }
  bool start_array(std::size_t) { return ++depth <= max_depth; }
  bool end_array() {
    --depth;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// Runs ahead of the parser because nlohmann skips a leading byte order mark by itself, so the
// parse alone would let one through.
bool passes_byte_rules(std::string_view text) {
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) return false;
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    return false;
  return is_valid_utf8(text);
}

}  // namespace

bool is_strict_json(std::string_view text, int max_depth) {
  if (!passes_byte_rules(text)) return false;
  DepthCheck sax(max_depth);
  try {
    // The `true` demands the end of input after the value, so `1 2` fails; the `false` makes
    // comments an error.
    return Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true, false);
  } catch (const std::exception&) {
    return false;
  }
}

// Reads the text twice on purpose: the first pass bounds the nesting without storing anything, so
// the second never builds a document deeper than max_depth.
std::optional<Json> parse_json_strict(std::string_view text, int max_depth) {
  if (!is_strict_json(text, max_depth)) return std::nullopt;
  // With exceptions turned off, a failed parse comes back as a discarded value, which the next
  // line turns into nullopt.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string format_json_number(double value) {
  if (!std::isfinite(value)) return "null";
  // A double in fixed notation needs at most 309 integer digits plus 1074
  // fraction digits for the smallest subnormal; 1100 covers every case.
  char buf[1100];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return "null";
  return std::string(buf, r.ptr);
}

std::string json_quote(std::string_view text) {
  // The -1 keeps the output on one line and the first `false` leaves non-ASCII characters
  // unescaped. Without the replace handler, dump would throw on invalid UTF-8.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// Appends to `out` without clearing it, which lets nested calls share one buffer. Recursion goes
// as deep as the value itself, and no limit is applied here. Object keys come out in nlohmann's
// sorted order, not insertion order: b then a is written as a then b.
void write_into(const Json& v, std::string& out) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      out += "null";
      break;
    case Json::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      out += std::to_string(v.get<Json::number_integer_t>());
      break;
    case Json::value_t::number_unsigned:
      out += std::to_string(v.get<Json::number_unsigned_t>());
      break;
    case Json::value_t::number_float:
      out += format_json_number(v.get<double>());
      break;
    case Json::value_t::string:
      out += json_quote(v.get_ref<const Json::string_t&>());
      break;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& item : v) {
        if (!first) out += ',';
        first = false;
        write_into(item, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        out += json_quote(it.key());
        out += ':';
        write_into(it.value(), out);
      }
      out += '}';
      break;
    }
    case Json::value_t::binary:
      out += "null";
      break;
  }
}

std::string debug_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string write_json(const Json& value) {
  std::string out;
  write_into(value, out);
  return out;
}

std::string describe_json_value(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
      return "integer `" + std::to_string(v.get<Json::number_integer_t>()) + "`";
    case Json::value_t::number_unsigned:
      return "integer `" + std::to_string(v.get<Json::number_unsigned_t>()) + "`";
    case Json::value_t::number_float: {
      // A float always shows a decimal point, so 1.0 is not mistaken for an integer.
      std::string text = format_json_number(v.get<double>());
      // Without a point, 2.0 formats as "2" and becomes "2.0". The "null" that stands for NaN and
      // infinities is left as it is.
      if (text.find('.') == std::string::npos && text != "null") text += ".0";
      return "floating point `" + text + "`";
    }
    case Json::value_t::string:
      return "string " + debug_string(v.get<std::string>());
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    case Json::value_t::binary:
      return "byte array";
  }
  return "value";
}

}  // namespace glimmora
