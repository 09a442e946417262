/*
 * Fills one AppContext from compiled-in constants and embedded files, and finds a window's
 * configuration by label. Construction reports no failure: an icon that is absent or cannot be
 * unpacked leaves icon_png empty. The main window's label goes into both its configuration and the
 * capability, which ties the permissions to that window.
 */
#include "base/app_context.h"

#include "config/app_config.h"

namespace glimmora {

AppContext build_app_context() {
  AppContext context;
  context.identity = {config::kProductName, config::kVersion, config::kIdentifier, config::kDescription};

  // The braces zero every field, so one added later but not assigned below reads as false or 0.
  WindowConfig main{};
  main.label = config::kMainWindowLabel;
  main.page = config::kMainWindowPage;
  main.title = config::kProductName;
  main.width = config::kMainWindowWidth;
  main.height = config::kMainWindowHeight;
  main.transparent = true;
  main.decorations = false;
  main.shadow = false;
  main.always_on_top = true;
  main.all_workspaces = true;
  main.skip_taskbar = true;
  main.focus_on_show = false;
  main.focusable = true;
  main.resizable = false;
  main.maximizable = false;
  main.minimizable = false;
  main.closable = true;
  main.visible = true;
  main.background = {0, 0, 0, 0};
  main.accept_first_mouse = false;
  context.windows.push_back(main);

  context.capability = {"default", {config::kMainWindowLabel}, {"core:default", "opener:default"}};
  context.page_files = embedded_page_files();

  if (const EmbeddedFile* icon = find_embedded_file(embedded_icon_files(), config::kIconPath)) {
    if (auto bytes = unpack_embedded_file(*icon)) context.icon_png = std::move(*bytes);
  }
  return context;
}

const WindowConfig* find_window_config(const AppContext& context, const std::string& label) {
  for (const WindowConfig& w : context.windows) {
    // The pointer refers into context.windows and is valid only while that vector is unchanged.
    if (w.label == label) return &w;
  }
  return nullptr;
}

}  // namespace glimmora
