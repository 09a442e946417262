// Opening a web address or a folder in the desktop's default application,
// through GIO's default-handler launch. No shell and no command text is
// involved: the address travels as one argument. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

// The URI that opening `target` launches: a target starting with "http" is
// taken as an absolute URI as it is, anything else as a path (relative to
// the working folder) made a file:// URI. Refusals: "bad target" (a NUL
// byte), "string alloc failed" (not UTF-8), "url alloc failed" (no URI).
std::optional<std::string> workspace_uri_for(std::string_view target, std::string* error);

// Opens `target` with the default application for its URI (the browser for
// a web address, the file browser for a folder). Nothing on success; else
// one of the texts above, "workspace unavailable" (no application handles
// it) or "openURL refused" (the launch failed).
std::optional<std::string> open_in_workspace(std::string_view target);

}  // namespace glimmora
