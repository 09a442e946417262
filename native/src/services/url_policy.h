// Which outside addresses the program accepts at all: https only, printable
// ASCII, a host, no user information.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr std::size_t kExternalUrlMaxBytes = 2048;

// The address to fetch or open when `url` is 1..2048 bytes, holds no
// backslash, only bytes 33..126, parses as an absolute URL whose scheme is
// "https", has a non-empty host that the URL standard's host rules accept
// (url_host.h) and carries no user name or password; none otherwise. As the
// URL standard reads it, any number of slashes may follow "https:", none
// included ("https:example.com" is "https://example.com"); the address given
// back has exactly two there and is otherwise `url` unchanged, so the fetch
// and the desktop's launcher read it the same way. Any thread.
std::optional<std::string> allowed_external_url(std::string_view url);

// True when allowed_external_url gives an address.
bool is_allowed_external_url(std::string_view url);

}  // namespace glimmora
