// Shell state shared between the shell's own files (main thread unless
// noted). Not for use outside native/src/shell and native/src/platform.
#pragma once

#include "shell/island_geometry.h"
#include "shell/shell.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <array>
#include <optional>
#include <string>

namespace glimmora::shell_detail {

struct ShellWindow {
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  bool focusable = false;  // may take the keyboard while the page reads keys
};

// A window the page opened with window.open to show part of its drawing.
struct IslandWindow {
  ShellWindow shell;              // window == nullptr: the slot is free
  std::optional<IslandBox> box;   // where it was placed in the overlay; nullopt: not placed, hidden
  int scroll_x = 0, scroll_y = 0;  // the document's scroll, last set
};

struct ShellState {
  ShellBuilder builder;
  AppContext context;
  bool built = false;
  ShellWindow main;  // the one configured window
  std::array<IslandWindow, kIslandSlots> islands;
};

ShellState& state();

// Page bridge: the user script and the message handler on a content manager.
void install_page_bridge(WebKitUserContentManager* manager);
// Page serving from the embedded table on a web context.
void install_page_scheme(WebKitWebContext* context);
// Creates the window and its view from the configuration and loads the page.
ShellWindow create_window(const WindowConfig& config);
// The view rules every view of the app follows: navigation only on the app
// origin, new windows only for islands, no context menu, no drops.
void guard_view(WebKitWebView* view);
// The island slot K of a URI that is exactly <page origin>/island.html?n=K
// with K one digit below kIslandSlots; -1 for any other URI or none.
int island_slot_of_uri(const char* uri);
// Opens island `slot` as a view related to `opener` (same web process, same
// script world) in its own hidden window; nullptr when the slot is not one
// or already has an island (island_windows.cpp).
WebKitWebView* open_island(WebKitWebView* opener, int slot);
// Shifts the island's canvas by its scroll: the part of the page's
// rectangle clipped away on the left and at the top is left out, so every
// pixel stays where the page drew it. A shift, not a scroll, since the new
// viewport may not have reached the document yet.
void apply_island_scroll(const IslandWindow& island);
// Fits the island's window to its box over `overlay` and shows it while a
// compositing manager runs; nothing for an island not placed.
void show_island(IslandWindow& island, const ShellWindow& overlay);
// Hides every island (false) or shows the placed ones again (true), as the
// compositing manager stops and starts.
void islands_follow_compositing(bool composited);
// Shows the window while a compositing manager runs and hides it while none
// does, from now on (compositing.cpp).
void show_while_composited(const ShellWindow& window);
// Adds a short note to the tray icon's title ("" for none); nothing before
// the tray icon exists.
void shell_set_tray_note(const std::string& note);

// The single-instance guard, entered before the display is opened. The
// first instance keeps the lock and listens; `callback` then runs on the
// listener thread for every later launch. A later launch hands its
// arguments over and ends the process with status 0 here. The error text
// when the guard cannot be set up or the running instance cannot be told.
std::optional<std::string> enter_single_instance(const std::string& identifier, const std::vector<std::string>& args,
                                                 SecondInstanceCallback callback);

// The argument vector kept by shell_save_argv.
std::vector<std::string> launch_args();

// Event loop bookkeeping (any thread).
void mark_loop_started();
void mark_loop_ended();
int requested_exit_code();

}  // namespace glimmora::shell_detail

namespace glimmora {

// Window lookup for setup: the window with its page view, or nullptr.
shell_detail::ShellWindow* shell_find_window(std::string_view label);

}  // namespace glimmora
