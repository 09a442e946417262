// The desktop read through X11 (XCB): pointer and buttons from the root
// window, the frontmost application from _NET_ACTIVE_WINDOW, the window list
// from _NET_CLIENT_LIST_STACKING (the root's children with no window
// manager). Each thread opens its own; a lost connection is opened again on
// the next call.
#pragma once

#include "platform/desktop_source.h"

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

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glimmora
