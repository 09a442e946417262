// The native JSON layer: a strict reader for every text that comes from
// outside (page messages, the save, network answers) and a writer whose
// numbers are the shortest text that reads back exactly.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

using Json = nlohmann::json;

// Nesting limit for arrays and objects together.
inline constexpr int kJsonMaxDepth = 127;

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Strict check of one JSON text: valid UTF-8, no byte order mark, exactly one
// value with only space, tab, line feed or carriage return around it, at most
// `max_depth` nested arrays/objects, and a NUL byte anywhere is an error
// (it never ends the input early). Builds no document.
bool is_strict_json(std::string_view text, int max_depth = kJsonMaxDepth);

// Same rules, returning the parsed value (nullopt when the text is refused).
std::optional<Json> parse_json_strict(std::string_view text, int max_depth = kJsonMaxDepth);

// Shortest text that reads back as the same double, in fixed notation with no
// exponent and no trailing ".0" (512 -> "512", 1e21 -> "1000000000000000000000",
// 1e-7 -> "0.0000001"); NaN and infinities -> "null".
std::string format_json_number(double value);

// Compact JSON text of a value; floating-point numbers go through
// format_json_number, invalid UTF-8 inside strings is replaced.
std::string write_json(const Json& value);

// A JSON string literal for a text (quotes and escapes included).
std::string json_quote(std::string_view text);

// How an argument error names the value it found: "null", "boolean `true`",
// "integer `1`", "floating point `1.5`", "string \"x\"", "sequence", "map".
std::string describe_json_value(const Json& value);

}  // namespace glimmora
