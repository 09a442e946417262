// The tray: its menu, its icon and the menu handler.
#include "app/tray_menu.h"

#include "config/app_config.h"
#include "app/setup.h"

namespace glimmora {

ShellResult<ShellMenuItem> make_menu_item(AppHandle app, const std::string& id, const std::string& label) {
  return shell_menu_item(app, id, label);
}

ShellResult<ShellMenu> make_tray_menu(AppHandle app, const std::vector<ShellMenuItem>& items) {
  return shell_menu(app, items);
}

// Items are made before the menu and the menu before the icon, since each step needs the previous
// result. The first failure returns its own error and the later steps are not tried.
std::optional<std::string> build_tray(AppHandle app) {
  ShellResult<ShellMenuItem> summon = make_menu_item(app, "summon", "Summon");
  if (!summon.value) return summon.error;
  ShellResult<ShellMenuItem> quit = make_menu_item(app, "quit", "Quit");
  if (!quit.value) return quit.error;
  // The list order is the menu order, so Summon comes before Quit.
  ShellResult<ShellMenu> menu = make_tray_menu(app, {*summon.value, *quit.value});
  if (!menu.value) return menu.error;
  GdkPixbuf* icon = shell_default_window_icon();
  if (icon == nullptr) return missing_runtime_value_error("default window icon").text;
  return shell_add_tray_icon(app, {"tray", icon, config::kProductName, *menu.value, handle_tray_menu_event});
}

void handle_tray_menu_event(AppHandle app, const std::string& item_id) {
  // The ids must match those given to make_menu_item in build_tray; an unmatched id is ignored.
  if (item_id == "quit") {
    start_quit(app);
  } else if (item_id == "summon") {
    // The same event that handle_second_instance emits, so the page handles both in one way.
    shell_emit(app, "summon", "null");
  }
}

}  // namespace glimmora
