// The login item: writing and removing the autostart entry, and the
// set_autostart and autostart_available commands.
#include "services/autostart.h"

#include "base/command_bodies.h"
#include "base/running_program.h"
#include "services/autostart_entry.h"
#include "storage/safe_files.h"

#include <cstdlib>

namespace glimmora {

namespace {

// Unset and set-but-empty stay apart: the first gives nullopt, the second an empty view. The view
// points into the environment's own storage, so it must be used before that variable changes.
std::optional<std::string_view> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

}  // namespace

// With no path, a nonzero os_error becomes the platform's text, and zero means the program is
// gone.
TextResult<std::string> running_executable_path() {
  const ProgramPath program = running_program_on_disk();
  if (program.path) return *program.path;
  if (program.os_error != 0) return TextResult<std::string>::failure(error_to_text(os_file_error(program.os_error)));
  return TextResult<std::string>::failure(kProgramGoneText);
}

std::optional<std::string> apply_autostart(const std::string& folder, bool enable,
                                           const std::function<TextResult<std::string>()>& executable) {
  // Disabling returns before `executable` is called, so the entry can be removed even when the
  // program can no longer be found.
  if (!enable) {
    FileResult<> removed = remove_autostart_entry(folder);
    if (!removed) return error_to_text(removed.error());
    return std::nullopt;
  }
  // The entry first: with no program to name, nothing is made or written.
  TextResult<std::string> path = executable();
  if (!path) return path.error();
  TextResult<std::string> entry = compose_autostart_entry(path.value());
  if (!entry) return entry.error();
  // The folder must stand before the write, since the entry is created inside it.
  FileResult<> ensured = ensure_regular_dir(folder, true);
  if (!ensured) return error_to_text(ensured.error());
  FileResult<> written = write_file_atomic(folder + "/" + kAutostartEntryName, entry.value());
  if (!written) return error_to_text(written.error());
  return std::nullopt;
}

FileResult<> remove_autostart_entry(const std::string& folder) {
  return clear_stale_temp(folder + "/" + kAutostartEntryName);
}

TextResult<std::string> user_autostart_folder() {
  return autostart_folder(env_value("XDG_CONFIG_HOME"), env_value("HOME"));
}

std::optional<std::string> set_autostart(bool enable) {
  TextResult<std::string> folder = user_autostart_folder();
  if (!folder) return folder.error();
  // The function itself is passed, not its result, so the path is looked up only when enabling.
  return apply_autostart(folder.value(), enable, running_executable_path);
}

void cmd_set_autostart(const CommandRequest& request, bool enable) {
  // The early return keeps it to one reply per request: the error text or null.
  if (std::optional<std::string> error = set_autostart(enable)) return reply_error(request, *error);
  reply_null(request);
}

// The answer is fixed: neither the environment nor the folder is consulted.
void cmd_autostart_available(const CommandRequest& request) { reply_json(request, "true"); }

}  // namespace glimmora
