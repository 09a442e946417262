// Window requests the worker threads send to the overlay window: each is
// posted to the main thread and not awaited. False when it could not be
// posted (the event loop is gone). Any thread.
#pragma once

#include "shell/input_area.h"

namespace glimmora {

// Where the window takes presses from now on (its input shape).
bool post_overlay_input_area(InputArea area);
// Sets the window's last input area once more.
bool post_overlay_input_refresh();
// Keeps the overlay above other windows.
bool post_overlay_keep_above();
// On: the window takes the keyboard (it may be focused and is activated);
// off: it gives the keyboard back to the window that had it.
bool post_overlay_keyboard(bool on);

}  // namespace glimmora
