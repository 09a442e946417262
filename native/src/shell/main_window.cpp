// The overlay window: an undecorated, always-on-top, RGBA GTK window holding
// a transparent WebKit view, locked to the app's own page. What the page
// draws is shown in island windows inside it, through the presenter.
#include "config/app_config.h"
#include "shell/shell_internal.h"

#include <cstring>

namespace glimmora::shell_detail {

namespace {

bool on_app_origin(const char* uri) {
  const std::string prefix = std::string(config::kPageOrigin) + "/";
  return uri != nullptr && std::strncmp(uri, prefix.c_str(), prefix.size()) == 0;
}

// No document other than the app's own: every navigation off the app origin
// (main frame or subframe, about:/data:/blob: included) is refused, and so is
// every new window.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    return FALSE;  // the default: use
  }
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && on_app_origin(uri)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
  return TRUE;  // no context menu
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer) {
  shell_request_exit(AppHandle{}, 0);
  return TRUE;
}

GdkPixbuf* pixbuf_from_png(const std::string& png) {
  if (png.empty()) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf) g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}

void set_feature(WebKitSettings* settings, const char* id, bool on) {
  WebKitFeatureList* all = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(all); i++) {
    WebKitFeature* feature = webkit_feature_list_get(all, i);
    if (std::strcmp(webkit_feature_get_identifier(feature), id) == 0) {
      webkit_settings_set_feature_enabled(settings, feature, on);
    }
  }
  webkit_feature_list_unref(all);
}

}  // namespace

void guard_view(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
  gtk_drag_dest_unset(GTK_WIDGET(view));  // drops are refused
}

ShellWindow create_window(const WindowConfig& cfg) {
  ShellWindow out;
  out.label = cfg.label;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(window);
  gtk_window_set_title(w, cfg.title.c_str());
  gtk_window_set_default_size(w, cfg.width, cfg.height);
  gtk_window_set_decorated(w, cfg.decorations);
  gtk_window_set_keep_above(w, cfg.always_on_top);
  if (cfg.all_workspaces) gtk_window_stick(w);
  gtk_window_set_skip_taskbar_hint(w, cfg.skip_taskbar);
  gtk_window_set_skip_pager_hint(w, cfg.skip_taskbar);
  gtk_window_set_focus_on_map(w, cfg.focus_on_show);
  // A focusable window takes the keyboard only while the page reads keys
  // (shell_set_keyboard); until then a click on it leaves the user's window
  // active.
  gtk_window_set_accept_focus(w, FALSE);
  out.focusable = cfg.focusable;
  gtk_window_set_resizable(w, cfg.resizable);
  gtk_window_set_deletable(w, cfg.closable);
  if (cfg.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, visual);
    gtk_widget_set_app_paintable(window, TRUE);
  }
  if (GdkPixbuf* icon = pixbuf_from_png(state().context.icon_png)) {
    gtk_window_set_icon(w, icon);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
  }
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), nullptr);
  // Realized before the page's web process starts: the presenter is handed
  // the window, which its island windows live in.
  gtk_widget_realize(window);

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  const bool presenter = cfg.transparent && load_presenter(context, window);
  // One local page that never navigates: a browser's memory cache, which
  // keeps resources no page uses any more (each photo the album showed,
  // decoded at the display's size) for a later visit, only holds memory here.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  install_page_scheme(context);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  install_page_bridge(content);
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  // Drawing for a transparent window the size of the desktop, most often
  // composited in software: canvases are drawn on the CPU, and when the
  // view itself shows the page (no presenter) its compositor redraws only
  // the damaged boxes instead of the whole window on every frame.
  set_feature(settings, "UseDamagingInformationForCompositing", true);
  set_feature(settings, "CanvasUsesAcceleratedDrawing", false);
  // With the presenter the page's pixels reach the screen through the
  // islands, and the view itself shows an empty, transparent document. Its
  // compositor still rendered that through software GL, in buffers of the
  // window's size (cleared pixels nearly all) and the GL thread's malloc
  // arena: some 50 MiB of the web process's memory. Painted without
  // compositing, the empty view costs one picture of the window in this
  // process (8 MiB at 1920x1080) and nothing per frame.
  if (presenter) webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  g_object_unref(context);

  const GdkRGBA clear{cfg.background.r / 255.0, cfg.background.g / 255.0, cfg.background.b / 255.0,
                      cfg.background.a / 255.0};
  webkit_web_view_set_background_color(view, &clear);
  guard_view(view);
  refresh_pointer_shape_at_rest(view);
  // The view asks for the configured size; setup later sets both to the desktop.
  gtk_widget_set_size_request(GTK_WIDGET(view), cfg.width, cfg.height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

  const std::string uri = std::string(config::kPageOrigin) + "/" + cfg.page;
  // Realized but not shown yet: setup sizes and places the window first, so
  // it is mapped once, where it belongs (shell_run shows it).
  webkit_web_view_load_uri(view, uri.c_str());

  out.window = w;
  out.view = view;
  return out;
}

}  // namespace glimmora::shell_detail
