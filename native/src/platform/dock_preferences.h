// The dock's preferences. Linux desktops have no auto-hiding dock of that
// kind, so the reader answers "unset" for every key and no band is kept.
#pragma once

#include <string>
#include <variant>

namespace glimmora {

// unset, boolean, number or text.
using DockPreference = std::variant<std::monostate, bool, double, std::string>;

// Keys read: "autohide", "orientation", "tilesize". Any thread.
DockPreference read_dock_preference(const std::string& key);

}  // namespace glimmora
