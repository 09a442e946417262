// setup_app: the window over the desktop, click-through, accessory mode, the
// tray and the two worker threads, in that order.
#include "app/setup.h"

#include "config/app_config.h"
#include "app/monitor_list.h"
#include "app/overlay_geometry.h"
#include "app/tray_menu.h"
#include "overlay/desktop_tracker.h"
#include "overlay/platform_scanner.h"
#include "shell/shell_requests.h"
#include "storage/legacy_migration.h"

namespace glimmora {

namespace {

constexpr RgbaColor kClear{0, 0, 0, 0};

}  // namespace

std::optional<std::string> setup_app(AppHandle app) {
  shell_detail::ShellWindow* window = shell_find_window(config::kMainWindowLabel);
  if (window == nullptr) return missing_runtime_value_error("main window").text;

  // An older version's data folder is copied in when this one has no save;
  // whatever happens, start-up goes on.
  migrate_legacy_data();

  ShellResult<std::optional<DisplayInfo>> current = shell_current_display(*window);
  if (!current.value) return current.error;
  ShellResult<std::vector<DisplayInfo>> displays = shell_list_displays();
  GeometryResult computed = compute_overlay_geometry(*current.value, displays.value);
  if (computed.rects) set_monitor_rects(std::move(*computed.rects));
  const OverlayGeometry g = computed.geometry;

  if (ShellError e = shell_set_window_size(*window, g.width, g.height)) return e;
  if (ShellError e = shell_set_window_position(*window, g.origin_x, g.origin_y)) return e;
  if (ShellError e = shell_set_window_background(*window, kClear)) return e;
  if (ShellError e = shell_set_view_background(*window, kClear)) return e;
  if (ShellError e = shell_set_ignore_mouse(*window, true)) return e;

  shell_set_accessory_policy(*window);  // a refusal only leaves a taskbar entry

  if (std::optional<std::string> e = build_tray(app)) return e;

  spawn_desktop_tracker({app, g.origin_x, g.origin_y, g.scale});
  spawn_platform_scanner({app, g.scale, g.origin_x, g.origin_y, g.width, g.height});
  return std::nullopt;
}

void handle_second_instance(AppHandle app, std::vector<std::string>, std::string) {
  shell_emit(app, "summon", "null");
}

}  // namespace glimmora
