// The reset_save command's wiring: the storage reset with this user's login
// item among the things it removes. Any thread.
#pragma once

#include <optional>
#include <string>

namespace glimmora {

// Removes this user's autostart entry the way disabling the login item
// does; none when it is gone or was never there. When the environment names
// no autostart folder the game could not have written an entry through it
// either, so there is nothing to remove. A failure is "reset could not
// remove com.glimmora.desktop.desktop: " + the error's text.
std::optional<std::string> remove_login_item_for_reset();

}  // namespace glimmora
