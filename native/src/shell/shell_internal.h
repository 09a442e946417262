// Shell state shared between the shell's own files (main thread unless
// noted). Not for use outside native/src/shell and native/src/platform.
#pragma once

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

struct ShellState {
  ShellBuilder builder;
  AppContext context;
  bool built = false;
  ShellWindow main;  // the one configured window
};

ShellState& state();

// Page bridge: the user script and the message handler on a content manager.
void install_page_bridge(WebKitUserContentManager* manager);
// Page serving from the embedded table on a web context.
void install_page_scheme(WebKitWebContext* context);
// Creates the window and its view from the configuration and loads the page.
ShellWindow create_window(const WindowConfig& config);
// The view rules: navigation only on the app origin, no new windows, no
// context menu, no drops.
void guard_view(WebKitWebView* view);
// Delivers the view's last pointer motion again once the pointer has rested,
// so WebKit picks the shape the page set for where the pointer is
// (pointer_shape_refresh.cpp).
void refresh_pointer_shape_at_rest(WebKitWebView* view);
// Has the web process load the presenter (the extension through which the
// page shows its pixels in island windows inside `overlay`) from where the
// running executable lives; says once on standard error when there is none.
// Answers whether it was found (presenter_loading.cpp).
bool load_presenter(WebKitWebContext* context, GtkWidget* overlay);
// Shows the window while a compositing manager runs and hides it while none
// does, from now on (compositing.cpp).
void show_while_composited(const ShellWindow& window);
// Sets one note of the tray icon's title ("" for none), kept for the icon
// when it does not exist yet.
void set_tray_note(TrayNote which, const std::string& note);
// The product name, then the notes that are set in brackets, joined by "; ".
std::string tray_title(const std::string& name, const std::array<std::string, kTrayNoteCount>& notes);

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
