// What the tracker and platforms threads read of the desktop: the pointer,
// the held buttons, the frontmost application and the on-screen windows. The
// X11 source implements it; tests drive the threads' logic with a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmora {

struct WindowBounds {
  double x = 0, y = 0, width = 0, height = 0;  // points (physical px / scale)
};

// One on-screen window. A field the desktop did not give is absent.
struct ScreenWindow {
  std::optional<double> layer;      // 0 for ordinary application windows
  std::optional<double> owner_pid;  // the owning process
  std::optional<WindowBounds> bounds;
  std::optional<std::string> title;       // valid UTF-8
  std::optional<std::string> owner_name;  // valid UTF-8
  std::optional<double> number;           // the window id
};

struct FrontmostApp {
  std::uint32_t pid = 0;
  std::string bundle_path;  // the executable's path; empty when unknown
};

struct PointerPosition {
  double x = 0, y = 0;  // physical px of the desktop
};

struct WindowListOptions {
  double scale = 1.0;            // bounds are physical px divided by this
  bool exclude_desktop = false;  // leave out the desktop background
  bool with_names = false;       // fill in title and owner name
};

// One per thread; not shared between threads.
class DesktopSource {
 public:
  virtual ~DesktopSource() = default;
  virtual std::optional<PointerPosition> pointer() = 0;
  // Button 0 left, 1 right, 2 middle.
  virtual bool button_down(int button) = 0;
  virtual std::optional<FrontmostApp> frontmost() = 0;
  // Front to back; nullopt when the list cannot be had.
  virtual std::optional<std::vector<ScreenWindow>> on_screen_windows(const WindowListOptions& options) = 0;
};

}  // namespace glimmora
