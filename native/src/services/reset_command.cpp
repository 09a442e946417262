// The reset_save command: wipes the saved data and the login item, then
// relaunches.
#include "services/reset_command.h"

#include "base/command_bodies.h"
#include "services/autostart.h"
#include "services/autostart_entry.h"
#include "shell/shell.h"
#include "storage/reset_save.h"
#include "storage/safe_files.h"

namespace glimmora {

std::optional<std::string> remove_login_item_for_reset() {
  TextResult<std::string> folder = user_autostart_folder();
  if (!folder) return std::nullopt;
  FileResult<> removed = remove_autostart_entry(folder.value());
  if (!removed) return reset_failure_text(kAutostartEntryName, removed.error());
  return std::nullopt;
}

void cmd_reset_save(const CommandRequest& request) {
  reply_error(request, reset_save(remove_reset_target, remove_login_item_for_reset, shell_relaunch));
}

}  // namespace glimmora
