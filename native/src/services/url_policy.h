// Which outside addresses the program accepts at all: https only, printable
// ASCII, a host, no user information.
#pragma once

#include <cstddef>
#include <string_view>

namespace glimmora {

inline constexpr std::size_t kExternalUrlMaxBytes = 2048;

// True when `url` is 1..2048 bytes, holds no backslash, only bytes 33..126,
// parses as an absolute URL whose scheme is "https", has a non-empty host that
// the URL standard's host rules accept (url_host.h) and carries no user name
// or password. Any thread.
bool is_allowed_external_url(std::string_view url);

}  // namespace glimmora
