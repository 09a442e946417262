// The launch-agent property list of the login item as text: XML escaping of
// the executable path and the seven-line document. Pure functions; any
// thread.
#pragma once

#include "storage/file_error.h"

#include <string>
#include <string_view>

namespace glimmora {

// The text with "&", "'", "<", ">" and the double quote as XML entities;
// tab, line feed and carriage return kept. A character XML 1.0 cannot hold
// (other controls, U+FFFE, U+FFFF) or bytes that are not UTF-8 give
// "autostart path contains a character XML cannot represent".
TextResult<std::string> escape_plist_text(std::string_view text);

// The seven lines of the login item that starts `executable` at login, each
// ended by a line feed, or the escaping error.
TextResult<std::string> compose_launch_agent_plist(std::string_view executable);

}  // namespace glimmora
