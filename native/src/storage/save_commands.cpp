// The `save_state` and `load_state` commands. What they could not do is told
// to the player beside the answer (save_notice.h); the answers stay the
// store's own.
#include "base/command_bodies.h"
#include "storage/save_notice.h"
#include "storage/save_store.h"

namespace glimmora {

void cmd_save_state(const CommandRequest& request, const std::string& json) {
  std::optional<std::string> failed = save_state(json);
  // A save skipped for a reset wrote nothing and says nothing of the store.
  if (failed || !reset_in_progress().load()) tell_save_result(failed);
  if (failed) {
    reply_error(request, *failed);
    return;
  }
  reply_null(request);
}

void cmd_load_state(const CommandRequest& request) {
  LoadReport report;
  TextResult<std::string> loaded = load_state(&report);
  tell_load_result(loaded, report);
  if (!loaded) {
    reply_error(request, loaded.error());
    return;
  }
  reply_string(request, loaded.value());
}

}  // namespace glimmora
