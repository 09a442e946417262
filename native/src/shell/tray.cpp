// Menus and the tray icon (an application indicator; hosts without the
// status-notifier service get a classic tray icon). The indicator takes its
// icon by name from an icon folder, so the window icon is written as a PNG
// into a private folder under the per-user runtime folder.
#include "base/runtime_dir.h"
#include "shell/shell_requests.h"

#include <libayatana-appindicator/app-indicator.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

// Keeps the one tray icon and builds the menus it shows. Items made by shell_menu_item go into a
// shell_menu, and shell_add_tray_icon then writes the image to disk, creates the indicator by icon
// name and folder, and connects the menu's items to the handler. The indicator, handler and notes
// share one state object, so notes may be set before or after the icon is built. Apart from
// shell_set_tray_note, which posts its work through shell_post, the functions touch GTK or that
// state directly and belong on the main thread.
constexpr const char* kIconName = "glimmora-tray";
constexpr const char* kItemIdKey = "glimmora-item-id";

struct TrayState {
  AppIndicator* indicator = nullptr;  // lives until the process ends
  TrayMenuHandler handler = nullptr;
  AppHandle app;
  std::string title;  // as built, without the notes
  std::array<std::string, kTrayNoteCount> notes;  // by TrayNote, "" for none
};

// Allocated on first use and never freed, so the state stays valid for callbacks even while
// statics are being destroyed at exit.
TrayState& tray() {
  static auto* s = new TrayState;
  return *s;
}

// One callback serves every item: the id attached by shell_menu_item tells them apart, and an item
// without an id is ignored.
void on_item_activate(GtkMenuItem* item, gpointer) {
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kItemIdKey));
  if (tray().handler != nullptr && id != nullptr) tray().handler(tray().app, id);
}

// A folder of our own: created 0700, refused when it is a link, not a
// folder, someone else's or open to others.
ShellError private_folder(const std::string& dir) {
  // An existing entry is accepted here because the checks below decide whether it may be used.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return "cannot create icon folder " + dir + ": " + std::strerror(errno);
  }
  struct stat st {};
  // lstat looks at the entry itself, so a link to a folder fails the S_ISDIR test instead of being
  // followed.
  if (lstat(dir.c_str(), &st) != 0) return "cannot inspect icon folder " + dir + ": " + std::strerror(errno);
  // The mask picks the group and other bits: mode 0755 leaves 055 and is refused, mode 0700 leaves
  // 0 and passes.
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    return "icon folder " + dir + " is not a private folder";
  }
  return std::nullopt;
}

ShellError write_icon(GdkPixbuf* icon, const std::string& dir) {
  gchar* png = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!gdk_pixbuf_save_to_buffer(icon, &png, &size, "png", &error, nullptr)) {
    std::string text = std::string("cannot encode the tray icon: ") + (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return text;
  }
  const std::string path = dir + "/" + kIconName + ".png";
  ShellError result;
  // O_TRUNC replaces the image of an earlier run, and O_NOFOLLOW makes the open fail if the file
  // name is a link.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    result = "cannot write " + path + ": " + std::strerror(errno);
  } else {
    gsize done = 0;
    while (done < size) {
      // A write may take only part of the data, so the loop goes on from `done` until the whole
      // PNG is out.
      const ssize_t n = write(fd, png + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        result = "cannot write " + path + ": " + std::strerror(errno);
        break;
      }
      done += static_cast<gsize>(n);
    }
    // close can report a write error too, but an earlier error text is kept because it names the
    // first cause.
    if (close(fd) != 0 && !result) result = "cannot write " + path + ": " + std::strerror(errno);
  }
  g_free(png);
  return result;
}

}  // namespace

namespace shell_detail {

// Empty notes are skipped without leaving a separator: the name "App" with notes "a", "" and "b"
// gives "App (a; b)", and with no notes set just "App".
std::string tray_title(const std::string& name, const std::array<std::string, kTrayNoteCount>& notes) {
  std::string joined;
  for (const std::string& note : notes) {
    if (note.empty()) continue;
    if (!joined.empty()) joined += "; ";
    joined += note;
  }
  return joined.empty() ? name : name + " (" + joined + ")";
}

void set_tray_note(TrayNote which, const std::string& note) {
  TrayState& t = tray();
  // Stored before the indicator check, so a note set early is still there when shell_add_tray_icon
  // composes the first title.
  t.notes[static_cast<std::size_t>(which)] = note;
  if (t.indicator == nullptr) return;
  app_indicator_set_title(t.indicator, tray_title(t.title, t.notes).c_str());
}

}  // namespace shell_detail

void shell_set_tray_note(TrayNote which, std::string note) {
  shell_post([which, note = std::move(note)] { shell_detail::set_tray_note(which, note); });
}

ShellResult<ShellMenuItem> shell_menu_item(AppHandle, const std::string& id, const std::string& label) {
  GtkWidget* item = gtk_menu_item_new_with_label(label.c_str());
  if (item == nullptr) return {std::nullopt, "cannot create menu item " + id};
  gtk_widget_set_sensitive(item, TRUE);
  // The item owns this copy of the id and frees it through g_free when the item is destroyed, so
  // the caller's string need not outlive the call.
  g_object_set_data_full(G_OBJECT(item), kItemIdKey, g_strdup(id.c_str()), g_free);
  return {ShellMenuItem{id, item}, {}};
}

ShellResult<ShellMenu> shell_menu(AppHandle, const std::vector<ShellMenuItem>& items) {
  GtkWidget* menu = gtk_menu_new();
  if (menu == nullptr) return {std::nullopt, "cannot create menu"};
  for (const ShellMenuItem& item : items) {
    if (item.widget == nullptr) return {std::nullopt, "menu item " + item.id + " does not exist"};
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item.widget);
  }
  gtk_widget_show_all(menu);
  return {ShellMenu{menu}, {}};
}

GdkPixbuf* shell_default_window_icon() {
  GList* icons = gtk_window_get_default_icon_list();
  GdkPixbuf* icon = icons != nullptr ? GDK_PIXBUF(icons->data) : nullptr;
  // Only the list is freed; the pixbufs in it still belong to GTK, which is why the caller must
  // not unref the result.
  g_list_free(icons);
  return icon;
}

ShellError shell_add_tray_icon(AppHandle app, const TrayIconSpec& icon_spec) {
  if (tray().indicator != nullptr) return "the tray icon exists already";
  if (icon_spec.icon == nullptr) return "the tray icon has no image";
  if (icon_spec.menu.widget == nullptr) return "the tray icon has no menu";
  RuntimeDirResult runtime = per_user_runtime_dir();
  if (!runtime.path) return runtime.error;
  const std::string dir = *runtime.path + "/" + shell_context().identity.identifier + "-icons";
  if (ShellError e = private_folder(dir)) return e;
  if (ShellError e = write_icon(icon_spec.icon, dir)) return e;

  AppIndicator* indicator = app_indicator_new_with_path(icon_spec.id.c_str(), kIconName,
                                                        APP_INDICATOR_CATEGORY_APPLICATION_STATUS, dir.c_str());
  if (indicator == nullptr) return std::string("cannot create the tray icon");
  // From here on a second call is refused, and set_tray_note updates the title directly.
  tray().indicator = indicator;
  tray().handler = icon_spec.handler;
  tray().app = app;
  GList* children = gtk_container_get_children(GTK_CONTAINER(icon_spec.menu.widget));
  // Only the menu's direct children are connected, so items must be in the menu before this call;
  // one appended later would not reach the handler.
  for (GList* l = children; l != nullptr; l = l->next) {
    if (GTK_IS_MENU_ITEM(l->data)) g_signal_connect(l->data, "activate", G_CALLBACK(on_item_activate), nullptr);
  }
  g_list_free(children);
  // Hosts show the title where a tooltip would be.
  tray().title = icon_spec.tooltip;
  app_indicator_set_title(indicator, shell_detail::tray_title(tray().title, tray().notes).c_str());
  app_indicator_set_menu(indicator, GTK_MENU(icon_spec.menu.widget));
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
  return std::nullopt;
}

}  // namespace glimmora
