// The version text of the update probe: the release-version rule and the
// Unicode white-space trim applied before it.
#pragma once

#include <string_view>

namespace glimmora {

// True when `text` is three dot-separated parts, each non-empty ASCII digits
// with no leading zero (except "0" itself) and at most 4294967295. Any thread.
bool parse_release_version(std::string_view text);

// `text` (valid UTF-8) without Unicode white space (the White_Space property:
// tab..carriage return, space, U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000) at either end. Any thread.
std::string_view trim_unicode_whitespace(std::string_view text);

}  // namespace glimmora
