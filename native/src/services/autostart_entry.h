// The login item on this desktop: an XDG autostart entry. Where it lives and
// its text are pure functions of the environment values and the executable
// path; any thread.
#pragma once

#include "storage/file_error.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr const char* kAutostartEntryName = "com.glimmora.desktop.desktop";

// The autostart folder: $XDG_CONFIG_HOME/autostart when that is absolute,
// else HOME + "/.config/autostart". Refusals for HOME (none means unset):
// "environment variable not found", "environment variable was not valid
// unicode: " + the value quoted, "autostart home folder is not an absolute
// path" (empty or relative: the entry would land beside the working folder).
TextResult<std::string> autostart_folder(std::optional<std::string_view> xdg_config_home,
                                         std::optional<std::string_view> home);

// The Exec value that runs `executable` with no arguments: the path in
// double quotes with '"', '`', '$' and '\' backslash-escaped, then the
// entry's string escape ('\' doubled), and '%' written as "%%". Paths the
// entry cannot hold are refused: "autostart path is not valid UTF-8", and
// "autostart path contains a character the entry cannot represent" for "="
// or a control character (a line break would add keys).
TextResult<std::string> autostart_exec_value(std::string_view executable);

// The whole entry: group header, Type=Application, Name, Exec.
TextResult<std::string> compose_autostart_entry(std::string_view executable);

}  // namespace glimmora
