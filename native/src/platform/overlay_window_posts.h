// Window requests the worker threads send to the overlay window: each is
// posted to the main thread and not awaited. False when it could not be
// posted (the event loop is gone). Any thread.
#pragma once

namespace glimmora {

// On: an empty input shape (clicks pass through); off: the whole window.
bool post_overlay_ignore_mouse(bool ignore);
// Keeps the overlay above other windows.
bool post_overlay_keep_above();

}  // namespace glimmora
