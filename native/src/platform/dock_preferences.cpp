// No dock preference store exists here: every key is unset.
#include "platform/dock_preferences.h"

namespace glimmora {

DockPreference read_dock_preference(const std::string&) { return std::monostate{}; }

}  // namespace glimmora
