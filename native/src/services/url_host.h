// The host rules of the URL standard for a special scheme (https): what a
// parser that follows the standard would refuse, checked on the host text
// that curl found, since curl takes some of those hosts as names.
#pragma once

#include <string_view>

namespace glimmora {

// True when `host` (percent-decoded, as curl hands it out; an IPv6 literal in
// brackets) is a host the URL standard accepts: it is valid UTF-8, holds no
// forbidden domain code point
// (C0 controls, space, # % / : < > ? @ [ \ ] ^ | and DEL), and, when its
// last label is a number, it is a well-formed IPv4 address (at most four
// parts, decimal, octal with a leading 0 or hex with 0x, each part below 256
// but the last, which fills the remaining bytes). An IPv6 literal was
// checked by curl and passes. Any thread.
bool url_host_follows_standard(std::string_view host);

}  // namespace glimmora
