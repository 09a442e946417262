// The tray icon and its two-item menu.
#pragma once

#include "shell/shell_requests.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmora {

// One enabled item without keyboard shortcut (main thread).
ShellResult<ShellMenuItem> make_menu_item(AppHandle app, const std::string& id, const std::string& label);
// The menu of the items in the given order (main thread).
ShellResult<ShellMenu> make_tray_menu(AppHandle app, const std::vector<ShellMenuItem>& items);

// Builds "summon"/"Summon" and "quit"/"Quit", the menu, and the tray icon
// "tray" with the default window icon and the product name as its title;
// the error text when any step fails (main thread).
std::optional<std::string> build_tray(AppHandle app);

}  // namespace glimmora
