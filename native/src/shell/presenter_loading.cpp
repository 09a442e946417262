// Loading the presenter into the page's web process: the extension module
// through which the page puts its pixels into island windows inside the
// overlay. It is looked for in "presenter" beside the running executable (a
// build tree), else in the installed library folder reached from the
// executable's folder; it is handed the overlay window and the page origin.
// Without it the page draws in the overlay's own view.
#include "config/app_config.h"
#include "shell/shell_internal.h"

#include <gdk/gdkx.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#ifndef GLIMMORA_PRESENTER_FROM_BIN
#define GLIMMORA_PRESENTER_FROM_BIN "../lib/glimmora"
#endif

namespace glimmora::shell_detail {

namespace {

constexpr const char* kModule = "libglimmora-presenter.so";

std::string executable_folder() {
  std::array<char, 4096> path{};
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  std::string exe(path.data(), static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

bool regular_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder holding the presenter module, or "".
std::string presenter_folder() {
  const std::string exe = executable_folder();
  if (exe.empty()) return {};
  for (const std::string& folder : {exe + "/presenter", exe + "/" + GLIMMORA_PRESENTER_FROM_BIN}) {
    if (regular_file(folder + "/" + kModule)) return folder;
  }
  return {};
}

struct PresenterSetup {
  std::string folder;
  GtkWidget* overlay = nullptr;
};

// Runs as the web process is about to start, when the overlay is realized.
void on_initialize(WebKitWebContext* context, gpointer data) {
  const auto* setup = static_cast<const PresenterSetup*>(data);
  GdkWindow* gdk = gtk_widget_get_window(setup->overlay);
  if (gdk == nullptr || !GDK_IS_X11_WINDOW(gdk)) return;
  const guint64 xid = gdk_x11_window_get_xid(gdk);
  webkit_web_context_set_web_extensions_directory(context, setup->folder.c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(context,
                                                                 g_variant_new("(ts)", xid, config::kPageOrigin));
}

}  // namespace

bool load_presenter(WebKitWebContext* context, GtkWidget* overlay) {
  GdkWindow* gdk = gtk_widget_get_window(overlay);
  // Where an island window moves away, the overlay under it is cleared by
  // the X server at once instead of keeping the island's old picture until
  // GTK redraws it.
  if (gdk != nullptr && GDK_IS_X11_WINDOW(gdk)) {
    XSetWindowBackground(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), 0);
  }
  std::string folder = presenter_folder();
  if (folder.empty()) {
    std::fputs("glimmora: no presenter beside the program or in its library folder: the game draws in its one window\n",
               stderr);
    std::fflush(stderr);
    return false;
  }
  auto* setup = new PresenterSetup{std::move(folder), overlay};  // lives as long as the context
  g_signal_connect_data(context, "initialize-web-extensions", G_CALLBACK(on_initialize), setup,
                        [](gpointer d, GClosure*) { delete static_cast<PresenterSetup*>(d); }, G_CONNECT_DEFAULT);
  return true;
}

}  // namespace glimmora::shell_detail
