/*
 * Routes a page command by name to its body. dispatch_ipc_command looks the name up in a fixed
 * table and calls the entry's function on the calling thread. Bodies without arguments sit in the
 * table directly; the others are reached through a small adapter that first takes the arguments
 * out of the request. A failed extraction is answered with its error text and the body is not
 * called. The table is constant, so lookups share no mutable state and need no lock.
 */
#include "app/dispatcher.h"

#include "app/command_args.h"
#include "base/command_bodies.h"

#include <array>

namespace glimmora {

namespace {

using Body = void (*)(const CommandRequest&);

// A failed extraction answers with its text and stops the command.
template <class T>
bool take(const CommandRequest& request, Extracted<T>& arg) {
  if (arg.value) return true;
  reply_error(request, arg.error);
  return false;
}

// The return at the end leaves the adapter that uses the macro, so it works only in a void
// function with a parameter named request. var becomes an Extracted, not the plain value, which is
// why the adapters pass *var.value.
#define TEXT_ARG(var, key)                                               \
  auto var = extract_text_arg(request.args, request.name, key);          \
  if (!take(request, var)) return
#define BOOL_ARG(var, key)                                               \
  auto var = extract_bool_arg(request.args, request.name, key);          \
  if (!take(request, var)) return
#define RAW_ARG(var, key)                                                \
  auto var = extract_raw_arg(request.args, request.name, key);           \
  if (!take(request, var)) return

void run_set_clickable(const CommandRequest& request) {
  RAW_ARG(rects, "rects");
  cmd_set_clickable(request, *rects.value);
}
void run_set_dragging(const CommandRequest& request) {
  BOOL_ARG(on, "on");
  cmd_set_dragging(request, *on.value);
}
void run_set_keyboard(const CommandRequest& request) {
  BOOL_ARG(on, "on");
  cmd_set_keyboard(request, *on.value);
}
void run_log_crash(const CommandRequest& request) {
  TEXT_ARG(msg, "msg");
  cmd_log_crash(request, *msg.value);
}
void run_save_state(const CommandRequest& request) {
  TEXT_ARG(json, "json");
  cmd_save_state(request, *json.value);
}
void run_save_png(const CommandRequest& request) {
  TEXT_ARG(data, "data");
  // Reached only when data was taken: if both arguments are bad, the page gets the error for data
  // alone.
  TEXT_ARG(name, "name");
  cmd_save_png(request, *data.value, *name.value);
}
void run_load_photo(const CommandRequest& request) {
  TEXT_ARG(name, "name");
  cmd_load_photo(request, *name.value);
}
void run_delete_photo(const CommandRequest& request) {
  TEXT_ARG(name, "name");
  cmd_delete_photo(request, *name.value);
}
void run_check_update(const CommandRequest& request) {
  TEXT_ARG(url, "url");
  cmd_check_update(request, *url.value);
}
void run_set_autostart(const CommandRequest& request) {
  BOOL_ARG(enable, "enable");
  cmd_set_autostart(request, *enable.value);
}
void run_open_url(const CommandRequest& request) {
  TEXT_ARG(url, "url");
  cmd_open_url(request, *url.value);
}

#undef TEXT_ARG
#undef BOOL_ARG
#undef RAW_ARG

struct CommandEntry {
  std::string_view name;
  Body run;
};

// The count must match the rows. More rows do not compile; fewer leave an entry with an empty name
// and a null function, which an empty command name would find.
constexpr std::array<CommandEntry, 20> kCommands{{
    {"set_clickable", run_set_clickable},
    {"set_dragging", run_set_dragging},
    {"set_keyboard", run_set_keyboard},
    {"get_cursor", cmd_get_cursor},
    {"get_monitors", cmd_get_monitors},
    {"quit_app", cmd_quit_app},
    {"log_crash", run_log_crash},
    {"save_state", run_save_state},
    {"load_state", cmd_load_state},
    {"reset_save", cmd_reset_save},
    {"save_png", run_save_png},
    {"list_photos", cmd_list_photos},
    {"load_photo", run_load_photo},
    {"delete_photo", run_delete_photo},
    {"open_photos", cmd_open_photos},
    {"get_weather", cmd_get_weather},
    {"check_update", run_check_update},
    {"set_autostart", run_set_autostart},
    {"open_url", run_open_url},
    {"autostart_available", cmd_autostart_available},
}};

const CommandEntry* find_command(std::string_view name) {
  // Names are 8 to 19 bytes: compare lengths first, then bytes.
  for (const CommandEntry& entry : kCommands) {
    if (entry.name.size() == name.size() && entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

bool is_known_command(std::string_view name) { return find_command(name) != nullptr; }

// These names are matched apart from kCommands, so renaming one of them in the table means
// changing it here too.
bool is_window_command(std::string_view name) {
  return name == "set_keyboard" || name == "set_clickable" || name == "set_dragging";
}

bool dispatch_ipc_command(const CommandRequest& request) {
  const CommandEntry* entry = find_command(request.name);
  // No reply is sent here, so answering an unknown name is left to the caller. True also covers a
  // rejected argument, because the adapter has then already replied.
  if (entry == nullptr) return false;
  entry->run(request);
  return true;
}

}  // namespace glimmora
