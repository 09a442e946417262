// Requests setup makes of the shell: the displays, window and page-view
// requests, the activation policy, menus and the tray icon. Each answers
// success or the shell's error text. Main thread only: other threads post
// their requests with shell_post.
#pragma once

#include "base/app_context.h"
#include "shell/display_info.h"
#include "shell/input_area.h"
#include "shell/shell_internal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmora {

template <class T>
struct ShellResult {
  std::optional<T> value;  // set on success
  std::string error;       // set on failure
};

using ShellError = std::optional<std::string>;  // the error text, or success

// Displays, in physical px (GDK's logical values times each display's
// scale factor). The current display is the one that holds `window`
// (nullopt value: no display); the window must be realized.
ShellResult<std::optional<DisplayInfo>> shell_current_display(const shell_detail::ShellWindow& window);
ShellResult<std::vector<DisplayInfo>> shell_list_displays();

// Window requests; sizes and positions in physical px, divided by the
// window's scale factor for GTK.
ShellError shell_set_window_size(const shell_detail::ShellWindow& window, std::int32_t width, std::int32_t height);
ShellError shell_set_window_position(const shell_detail::ShellWindow& window, std::int32_t x, std::int32_t y);
ShellError shell_set_window_background(const shell_detail::ShellWindow& window, RgbaColor color);
ShellError shell_set_view_background(const shell_detail::ShellWindow& window, RgbaColor color);
// Where the window takes presses (its X input shape); kept and set again
// after every map and size change. The window must be realized.
ShellError shell_set_input_area(const shell_detail::ShellWindow& window, InputArea area);
// Sets the kept area once more (nothing before the first one).
ShellError shell_reapply_input_area(const shell_detail::ShellWindow& window);
// On: an empty input shape, so every click reaches what is underneath. Off:
// the whole window takes input.
ShellError shell_set_ignore_mouse(const shell_detail::ShellWindow& window, bool ignore);
// On: the window may be focused and asks to be activated, remembering the
// window that was active; off: it accepts no focus and, while it still has
// the keyboard, hands it back to that window. Repeats are ignored.
void shell_set_keyboard(const shell_detail::ShellWindow& window, bool on);
// Accessory mode here: no taskbar or pager entry.
ShellError shell_set_accessory_policy(const shell_detail::ShellWindow& window);

// Menus and the tray icon.
struct ShellMenuItem {
  std::string id;
  GtkWidget* widget = nullptr;
};
struct ShellMenu {
  GtkWidget* widget = nullptr;
};
using TrayMenuHandler = void (*)(AppHandle app, const std::string& item_id);
struct TrayIconSpec {
  std::string id;
  GdkPixbuf* icon = nullptr;
  std::string tooltip;
  ShellMenu menu;
  TrayMenuHandler handler = nullptr;
};

ShellResult<ShellMenuItem> shell_menu_item(AppHandle app, const std::string& id, const std::string& label);
ShellResult<ShellMenu> shell_menu(AppHandle app, const std::vector<ShellMenuItem>& items);
// The default window icon (not owned), or nullptr when none is set.
GdkPixbuf* shell_default_window_icon();
// Builds the one tray icon; the menu opens on a click of the icon and every
// item choice calls the handler with the item's id.
ShellError shell_add_tray_icon(AppHandle app, const TrayIconSpec& icon_spec);

}  // namespace glimmora
