// The desktop read through X11 (XCB): pointer and buttons from the root
// window, the frontmost application from _NET_ACTIVE_WINDOW, the window list
// from _NET_CLIENT_LIST_STACKING (the root's children with no window
// manager). Each thread opens its own; a lost connection is opened again on
// the next call.
#pragma once

#include "platform/desktop_source.h"

#include <cstdint>
#include <memory>

namespace glimmora {

class X11Desktop final : public DesktopSource {
 public:
  X11Desktop();
  ~X11Desktop() override;
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  std::optional<PointerPosition> pointer() override;
  bool button_down(int button) override;
  std::optional<FrontmostApp> frontmost() override;
  std::optional<std::vector<ScreenWindow>> on_screen_windows(const WindowListOptions& options) override;

  // From its first call on, this connection listens on the root for its
  // top-level windows being moved, resized, mapped, unmapped or destroyed
  // (the window manager's frames, or the windows themselves without one).
  // Waits up to timeout_ns for such a report about a window that is neither
  // this process's own nor override-redirect (menus, tooltips); true when
  // one came (every report queued by then is taken). False at the timeout,
  // and without a display after sleeping the timeout out. One thread only.
  bool wait_window_change(std::int64_t timeout_ns);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glimmora
