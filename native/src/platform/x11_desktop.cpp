// X11 reads for the worker threads, one XCB connection each. Every reply is
// checked: a window that vanishes between two requests is skipped.
#include "platform/x11_desktop.h"

#include <glib.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <unordered_map>

namespace glimmora {

namespace {

// Indexes both kAtomNames and Impl::atoms, so the order here must match the order of the names;
// kAtomCount stays last because it sizes both arrays.
enum AtomId {
  kActiveWindow,
  kClientListStacking,
  kWmPid,
  kWmName,
  kUtf8String,
  kFrameExtents,
  kWindowType,
  kTypeNormal,
  kTypeDialog,
  kTypeUtility,
  kTypeDesktop,
  kWmState,
  kStateAbove,
  kAtomCount
};

constexpr const char* kAtomNames[kAtomCount] = {
    "_NET_ACTIVE_WINDOW",
    "_NET_CLIENT_LIST_STACKING",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_FRAME_EXTENTS",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE",
};

// A copy of one window property, with the type and the item width in bits (8, 16 or 32) that the
// server reported.
struct Property {
  xcb_atom_t type = XCB_NONE;
  std::uint8_t format = 0;
  std::string bytes;

  // Empty unless the items are 32 bits wide, so callers need only check the count. A partial item
  // at the end is dropped: 10 bytes give 2 words.
  std::vector<std::uint32_t> words() const {
    std::vector<std::uint32_t> out;
    if (format != 32 || bytes.size() < 4) return out;
    out.resize(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
  }
};

// Takes a failed request's error, so that it never piles up in the event
// queue this connection does not read; freed at the end of the statement.
struct ErrorSink {
  xcb_generic_error_t* error = nullptr;
  ErrorSink() = default;
  // A copy would free the same error twice.
  ErrorSink(const ErrorSink&) = delete;
  ErrorSink& operator=(const ErrorSink&) = delete;
  ~ErrorSink() { std::free(error); }
  operator xcb_generic_error_t**() { return &error; }  // NOLINT: passed straight to the reply call
};

std::string make_valid(const std::string& bytes) {
  gchar* fixed = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string out(fixed);
  g_free(fixed);
  return out;
}

std::string read_link(const std::string& path) {
  char buf[4096];
  const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
  // readlink cuts a long target without saying so, so a completely filled buffer counts as a
  // failure instead of yielding a partial path.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "";
  return std::string(buf, static_cast<std::size_t>(n));
}

std::string process_comm(std::uint32_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string line;
  // A process that has already ended leaves the line empty.
  std::getline(in, line);
  return line;
}

}  // namespace

// The connection and all that is valid only with it. The methods that talk to the server use c and
// root unchecked, so connect() must have returned true first.
struct X11Desktop::Impl {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_NONE;
  xcb_atom_t atoms[kAtomCount] = {};
  // Whether the server has version 1.2 or later of the X-Resource extension, which window_pid
  // needs for its second source.
  bool res_ready = false;
  // Whether mask holds the buttons from the current pointer query; X11Desktop::pointer() clears it
  // before asking anew.
  bool have_mask = false;
  std::uint16_t mask = 0;
  // Window changes: whether this connection listens for them, and for each
  // top-level window reported so far whether it is this process's own.
  bool selected = false;
  std::unordered_map<xcb_window_t, bool> own_windows;

  ~Impl() { disconnect(); }

  // The event selection ends with the connection, and window ids may be reused while nobody
  // listens, so both records are cleared for the next connection to rebuild.
  void disconnect() {
    if (c) xcb_disconnect(c);
    c = nullptr;
    selected = false;
    own_windows.clear();
  }

  // Called at the start of each public read. A live connection is kept; a broken one is replaced,
  // with its root, atoms and extension state read again.
  bool connect() {
    if (c && !xcb_connection_has_error(c)) return true;
    disconnect();
    int screen_number = 0;
    c = xcb_connect(nullptr, &screen_number);
    // xcb_connect reports failure through the connection's error state, not by a null pointer, and
    // even a failed connection has to be released.
    if (xcb_connection_has_error(c)) {
      disconnect();
      return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps to the screen that the display name selected; running out of screens counts as a
    // failed connection.
    for (int i = 0; i < screen_number && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
      disconnect();
      return false;
    }
    root = it.data->root;
    xcb_intern_atom_cookie_t cookies[kAtomCount];
    // All the requests go out before the first reply is awaited, so the names cost about one round
    // trip together instead of one each.
    for (int i = 0; i < kAtomCount; ++i) {
      cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    for (int i = 0; i < kAtomCount; ++i) {
      xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookies[i], ErrorSink());
      // An atom that could not be had becomes XCB_NONE, which property() refuses as a name.
      atoms[i] = r ? r->atom : XCB_NONE;
      std::free(r);
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_res_id);
    res_ready = false;
    // Presence is checked before any request of the extension, because XCB shuts the connection
    // down when an unsupported extension is used.
    if (ext && ext->present) {
      xcb_res_query_version_reply_t* v =
          xcb_res_query_version_reply(c, xcb_res_query_version(c, 1, 2), ErrorSink());
      res_ready = v && (v->server_major > 1 || (v->server_major == 1 && v->server_minor >= 2));
      std::free(v);
    }
    return true;
  }

  // Returns nullopt when the window or the property is missing. When the property has another type
  // than asked for, the server sends that type without data, so the result is present but empty.
  // max_words counts 4-byte units: 4096 allows 16 KiB.
  std::optional<Property> property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type, std::uint32_t max_words) {
    if (name == XCB_NONE) return std::nullopt;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, max_words), ErrorSink());
    if (!r) return std::nullopt;
    std::optional<Property> out;
    if (r->type != XCB_NONE) {
      Property p;
      p.type = r->type;
      p.format = r->format;
      const int len = xcb_get_property_value_length(r);
      // The value lies inside the reply, so it is copied before the reply is freed.
      p.bytes.assign(static_cast<const char*>(xcb_get_property_value(r)), len > 0 ? static_cast<std::size_t>(len) : 0);
      out = std::move(p);
    }
    std::free(r);
    return out;
  }

  // Prefers the pid that the client wrote on its window, ignoring 0, and otherwise asks the server
  // which local process owns the window's connection.
  std::optional<std::uint32_t> window_pid(xcb_window_t w) {
    if (std::optional<Property> p = property(w, atoms[kWmPid], XCB_ATOM_CARDINAL, 1)) {
      std::vector<std::uint32_t> v = p->words();
      if (!v.empty() && v[0] != 0) return v[0];
    }
    if (!res_ready) return std::nullopt;
    xcb_res_client_id_spec_t client_id{w, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* r =
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &client_id), ErrorSink());
    if (!r) return std::nullopt;
    std::optional<std::uint32_t> pid;
    for (xcb_res_client_id_value_iterator_t it = xcb_res_query_client_ids_ids_iterator(r); it.rem;
         xcb_res_client_id_value_next(&it)) {
      const auto& [client, bytes] = *it.data;  // which id this is, and the length of its value
      // The length is in bytes, so 4 means that one whole 32-bit pid is there to read.
      if ((client.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && bytes >= 4) {
        pid = *xcb_res_client_id_value_value(it.data);
        break;
      }
    }
    std::free(r);
    return pid;
  }

  std::string title(xcb_window_t w) {
    // An existing _NET_WM_NAME wins even when it is empty; the older WM_NAME is read only when the
    // first cannot be had.
    if (std::optional<Property> p = property(w, atoms[kWmName], atoms[kUtf8String], 4096)) return make_valid(p->bytes);
    if (std::optional<Property> p = property(w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 4096)) {
      return make_valid(p->bytes);
    }
    return "";
  }

  // The class part of WM_CLASS, else the process's short name.
  std::string owner_name(xcb_window_t w, std::optional<std::uint32_t> pid) {
    if (std::optional<Property> p = property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 1024)) {
      // WM_CLASS holds two NUL-terminated strings, instance then class: "term\0Term\0" gives
      // "Term". Without a first NUL or with an empty class, the process name is used.
      const std::size_t nul = p->bytes.find('\0');
      if (nul != std::string::npos) {
        std::string cls = p->bytes.substr(nul + 1);
        if (const std::size_t end = cls.find('\0'); end != std::string::npos) cls.resize(end);
        if (!cls.empty()) return make_valid(cls);
      }
    }
    return pid ? make_valid(process_comm(*pid)) : "";
  }

  // Both sources list the lowest window first. The window manager's list is used even when empty;
  // only without that property are the root's children taken, which can include frames and popups.
  std::optional<std::vector<xcb_window_t>> bottom_to_top() {
    if (std::optional<Property> p = property(root, atoms[kClientListStacking], XCB_ATOM_WINDOW, 65536)) {
      std::vector<std::uint32_t> words = p->words();
      return std::vector<xcb_window_t>(words.begin(), words.end());
    }
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, root), ErrorSink());
    if (!r) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(r);
    // The children also lie inside the reply, so they are copied before it is freed.
    std::vector<xcb_window_t> out(children, children + xcb_query_tree_children_length(r));
    std::free(r);
    return out;
  }

  // Whether top-level window w is this process's: its own pid, or, for a
  // window manager's frame, a pid of ours on a window inside it (the client
  // sits one or two levels down).
  bool holds_own_window(xcb_window_t w, int depth) {
    if (std::optional<std::uint32_t> pid = window_pid(w); pid && *pid == static_cast<std::uint32_t>(::getpid())) {
      return true;
    }
    if (depth == 0) return false;
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), ErrorSink());
    if (!r) return false;
    const xcb_window_t* children = xcb_query_tree_children(r);
    const std::vector<xcb_window_t> inside(children, children + xcb_query_tree_children_length(r));
    std::free(r);
    return std::any_of(inside.begin(), inside.end(), [&](xcb_window_t child) { return holds_own_window(child, depth - 1); });
  }

  // Cached per window; a map looks again, since a frame is mapped only once
  // its client is inside it.
  bool own_window(xcb_window_t w, bool fresh) {
    if (!fresh) {
      if (auto it = own_windows.find(w); it != own_windows.end()) return it->second;
    }
    // Depth 2 looks at the window, its children and their children.
    const bool own = holds_own_window(w, 2);
    own_windows[w] = own;
    return own;
  }

  // Whether one event reports a change of another process's top-level
  // window that could move a platform.
  bool platform_change(const xcb_generic_event_t* e) {
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    switch (e->response_type & 0x7F) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        // With this selection an event names the parent as its event window, so root means a
        // top-level window. Override-redirect windows, such as menus and tooltips, are passed
        // over.
        return ev->event == root && !ev->override_redirect && !own_window(ev->window, false);
      }
      case XCB_MAP_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        return ev->event == root && !ev->override_redirect && !own_window(ev->window, true);
      }
      case XCB_UNMAP_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
        // Unmap events carry no override-redirect flag, so a closing menu counts as a change too.
        return ev->event == root && !own_window(ev->window, false);
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* ev = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
        if (ev->event != root) return false;
        // A destroyed window can no longer be queried, so the cache must answer, and an unknown
        // window counts as another process's. The entry is erased because the server may give the
        // id to a new window.
        const auto it = own_windows.find(ev->window);
        const bool own = it != own_windows.end() && it->second;
        if (it != own_windows.end()) own_windows.erase(it);
        return !own;
      }
      default:
        return false;
    }
  }

  // Takes every event already read or waiting on the socket; true when one
  // of them is a platform change.
  bool take_events() {
    bool changed = false;
    // Goes on after the first change, so one true result covers a whole burst. The replies awaited
    // inside platform_change can bring in further events, and looping until null takes those as
    // well.
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      // Type 0 is an error and not an event; it is only freed.
      if (e->response_type != 0 && platform_change(e)) changed = true;
      std::free(e);
    }
    return changed;
  }

  bool select_window_changes() {
    if (selected) return true;
    const std::uint32_t mask_value = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked form waits for the server's answer, so selected becomes true only when the
    // events will really come. Several clients may hold this mask on the root at once.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask_value));
    selected = error == nullptr;
    std::free(error);
    return selected;
  }

  // Gives nullopt for a window that vanished, is not viewable or is an excluded desktop. Missing
  // properties do not reject a window; they leave the defaults or an absent field.
  std::optional<ScreenWindow> describe(xcb_window_t w, const WindowListOptions& options) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), ErrorSink());
    if (!a) return std::nullopt;
    const bool viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
    const bool override_redirect = a->override_redirect != 0;
    std::free(a);
    if (!viewable) return std::nullopt;

    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), ErrorSink());
    if (!g) return std::nullopt;
    // The border belongs to the window as seen on screen.
    const double border = g->border_width;
    // X reports the size without the border: width 800 with a border of 2 is 804 on screen.
    const double width = g->width + 2 * border, height = g->height + 2 * border;
    std::free(g);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), ErrorSink());
    if (!t) return std::nullopt;
    // The translated point is the corner inside the border, so the border is taken off to reach
    // the outer corner.
    const double x = t->dst_x - border, y = t->dst_y - border;
    std::free(t);

    double left = 0, right = 0, top = 0, bottom = 0;
    // The extents come as left, right, top, bottom; any other count of values leaves the frame at
    // zero.
    if (std::optional<Property> p = property(w, atoms[kFrameExtents], XCB_ATOM_CARDINAL, 4)) {
      std::vector<std::uint32_t> e = p->words();
      if (e.size() == 4) {
        left = e[0];
        right = e[1];
        top = e[2];
        bottom = e[3];
      }
    }

    // A window that states no type counts as ordinary. When several are stated only the first
    // decides, since clients list them in order of preference.
    bool ordinary = true, desktop = false;
    if (std::optional<Property> p = property(w, atoms[kWindowType], XCB_ATOM_ATOM, 32)) {
      std::vector<std::uint32_t> types = p->words();
      if (!types.empty()) {
        const xcb_atom_t first = types[0];
        ordinary = first == atoms[kTypeNormal] || first == atoms[kTypeDialog] || first == atoms[kTypeUtility];
        desktop = first == atoms[kTypeDesktop];
      }
    }
    if (desktop && options.exclude_desktop) return std::nullopt;
    bool above = false;
    if (std::optional<Property> p = property(w, atoms[kWmState], XCB_ATOM_ATOM, 64)) {
      // An atom that could not be had is XCB_NONE, so a zero entry must not be taken for "above".
      for (std::uint32_t s : p->words()) above = above || (s == atoms[kStateAbove] && s != XCB_NONE);
    }

    ScreenWindow out;
    // Only layer 0 can become a platform: the desktop gets -1, and popups, panels and windows kept
    // above get 1.
    out.layer = desktop ? -1.0 : (ordinary && !override_redirect && !above) ? 0.0 : 1.0;
    const std::optional<std::uint32_t> pid = window_pid(w);
    if (pid) out.owner_pid = static_cast<double>(*pid);
    const double s = options.scale;
    // Grows the client area by its frame, then divides: x 100, width 800, left and right 5 at
    // scale 2 give x 47.5 and width 405.
    out.bounds = WindowBounds{(x - left) / s, (y - top) / s, (width + left + right) / s, (height + top + bottom) / s};
    out.number = static_cast<double>(w);
    if (options.with_names) {
      out.title = title(w);
      out.owner_name = owner_name(w, pid);
    }
    return out;
  }
};

// Opens no connection; the first read does so through connect().
X11Desktop::X11Desktop() : impl_(std::make_unique<Impl>()) {}
// Defined here because deleting Impl needs its complete type.
X11Desktop::~X11Desktop() = default;

std::optional<PointerPosition> X11Desktop::pointer() {
  // Cleared before anything can fail, so buttons from an earlier wake are never reported as held
  // now.
  impl_->have_mask = false;
  if (!impl_->connect()) return std::nullopt;
  xcb_query_pointer_reply_t* r =
      xcb_query_pointer_reply(impl_->c, xcb_query_pointer(impl_->c, impl_->root), ErrorSink());
  if (!r) return std::nullopt;
  PointerPosition p{static_cast<double>(r->root_x), static_cast<double>(r->root_y)};
  impl_->mask = r->mask;
  impl_->have_mask = true;
  std::free(r);
  return p;
}

bool X11Desktop::button_down(int button) {
  // The state comes with the pointer query of this wake when there was one.
  if (!impl_->have_mask) {
    if (!impl_->connect()) return false;
    xcb_query_pointer_reply_t* r =
        xcb_query_pointer_reply(impl_->c, xcb_query_pointer(impl_->c, impl_->root), ErrorSink());
    if (!r) return false;
    impl_->mask = r->mask;
    impl_->have_mask = true;
    std::free(r);
  }
  // X numbers the middle button 2 and the right one 3, while callers use 1 for right and 2 for
  // middle, so the last two masks are swapped.
  static constexpr std::uint16_t kMasks[3] = {XCB_BUTTON_MASK_1, XCB_BUTTON_MASK_3, XCB_BUTTON_MASK_2};
  if (button < 0 || button > 2) return false;
  return (impl_->mask & kMasks[button]) != 0;
}

// Needs both an active window and its pid. An unreadable executable link, as for another user's
// process, still gives a result, with an empty path.
std::optional<FrontmostApp> X11Desktop::frontmost() {
  if (!impl_->connect()) return std::nullopt;
  std::optional<Property> p = impl_->property(impl_->root, impl_->atoms[kActiveWindow], XCB_ATOM_WINDOW, 1);
  if (!p) return std::nullopt;
  std::vector<std::uint32_t> w = p->words();
  if (w.empty() || w[0] == XCB_NONE) return std::nullopt;
  std::optional<std::uint32_t> pid = impl_->window_pid(w[0]);
  if (!pid) return std::nullopt;
  return FrontmostApp{*pid, read_link("/proc/" + std::to_string(*pid) + "/exe")};
}

// Returns true at a change and false once the time is up. When the server cannot be used it still
// waits out the time, because the caller scans again at once on false and would otherwise spin.
bool X11Desktop::wait_window_change(std::int64_t timeout_ns) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::nanoseconds(std::max<std::int64_t>(0, timeout_ns));
  const auto left_ns = [&] {
    return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count());
  };
  const auto sleep_out = [&] {
    // Works from the deadline, so a sleep cut short by a signal continues for just what remains.
    for (std::int64_t ns = left_ns(); ns > 0; ns = left_ns()) {
      const timespec t{static_cast<std::time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      nanosleep(&t, nullptr);
    }
    return false;
  };
  if (!impl_->connect() || !impl_->select_window_changes()) return sleep_out();
  for (;;) {
    // Events come before the poll: replies read during a scan may have pulled some into XCB's own
    // queue, where ppoll on the socket cannot see them.
    if (impl_->take_events()) return true;
    if (xcb_connection_has_error(impl_->c)) {
      // A dead socket would keep ppoll returning at once. Dropping the connection here lets the
      // next call open a new one.
      impl_->disconnect();
      return sleep_out();
    }
    // Recomputed each time round, so events that do not count cannot lengthen the wait: of 600 ms,
    // one at 200 ms leaves 400.
    const std::int64_t ns = left_ns();
    if (ns <= 0) return false;
    pollfd fd{xcb_get_file_descriptor(impl_->c), POLLIN, 0};
    const timespec t{static_cast<std::time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    // A signal only leads round the loop again; other failures wait out the rest without polling.
    if (ppoll(&fd, 1, &t, nullptr) < 0 && errno != EINTR) return sleep_out();
  }
}

std::optional<std::vector<ScreenWindow>> X11Desktop::on_screen_windows(const WindowListOptions& options) {
  if (!impl_->connect()) return std::nullopt;
  std::optional<std::vector<xcb_window_t>> order = impl_->bottom_to_top();
  if (!order) return std::nullopt;
  std::vector<ScreenWindow> out;
  // Walks the stacking order backwards to give front to back. Windows that describe() rejects are
  // skipped, so an empty list is a valid answer, distinct from nullopt.
  for (auto it = order->rbegin(); it != order->rend(); ++it) {
    if (std::optional<ScreenWindow> w = impl_->describe(*it, options)) out.push_back(std::move(*w));
  }
  return out;
}

}  // namespace glimmora
