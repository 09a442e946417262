// The body of every page command. The dispatcher has already taken the
// arguments out; each body answers its request once (at once or later from a
// task), except a successful reset_save, which relaunches instead.
// Each body is defined by the module that owns it.
#pragma once

#include "base/command.h"

#include <string>

namespace glimmora {

// Overlay (tracker state).
void cmd_set_clickable(const CommandRequest& request, const Json& rects);
void cmd_set_dragging(const CommandRequest& request, bool on);
void cmd_set_keyboard(const CommandRequest& request, bool on);
void cmd_get_cursor(const CommandRequest& request);
// Native host.
void cmd_get_monitors(const CommandRequest& request);
void cmd_quit_app(const CommandRequest& request);
// Storage.
void cmd_log_crash(const CommandRequest& request, const std::string& msg);
void cmd_save_state(const CommandRequest& request, const std::string& json);
void cmd_load_state(const CommandRequest& request);
void cmd_save_png(const CommandRequest& request, const std::string& data, const std::string& name);
void cmd_list_photos(const CommandRequest& request);
void cmd_load_photo(const CommandRequest& request, const std::string& name);
void cmd_delete_photo(const CommandRequest& request, const std::string& name);
void cmd_open_photos(const CommandRequest& request);
// Services.
void cmd_reset_save(const CommandRequest& request);  // the storage reset and the login item
void cmd_get_weather(const CommandRequest& request);
void cmd_check_update(const CommandRequest& request, const std::string& url);
void cmd_set_autostart(const CommandRequest& request, bool enable);
void cmd_open_url(const CommandRequest& request, const std::string& url);
void cmd_autostart_available(const CommandRequest& request);

}  // namespace glimmora
