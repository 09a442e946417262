// The configuration value the shell is built from: identity, the one window,
// its permissions, the embedded page files and the application icon.
#pragma once

#include "base/embedded_files.h"

#include <string>
#include <vector>

namespace glimmora {

struct AppIdentity {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
};

struct RgbaColor {
  unsigned char r, g, b, a;
};

struct WindowConfig {
  std::string label;
  std::string page;  // relative to the embedded page files
  std::string title;
  int width;
  int height;
  bool transparent;
  bool decorations;
  bool shadow;
  bool always_on_top;
  bool all_workspaces;
  bool skip_taskbar;
  bool focus_on_show;
  bool focusable;
  bool resizable;
  bool maximizable;
  bool minimizable;
  bool closable;
  bool visible;
  RgbaColor background;
  bool accept_first_mouse;
};

// The page's grants: the shell's default core set and the link opener's
// default set. The system's own commands need no grant.
struct Capability {
  std::string identifier;
  std::vector<std::string> windows;
  std::vector<std::string> permissions;
};

struct AppContext {
  AppIdentity identity;
  std::vector<WindowConfig> windows;
  Capability capability;
  EmbeddedFileTable page_files;
  std::string icon_png;  // the application icon, also the default window icon
};

// Straight-line construction of the compiled-in values; plain data only, so
// it may run on any thread (start-up runs it on an 8 MiB-stack thread).
AppContext build_app_context();

const WindowConfig* find_window_config(const AppContext& context, const std::string& label);

}  // namespace glimmora
