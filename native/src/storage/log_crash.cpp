// The `log_crash` command: one page message into "crash.log". Always answers
// null; every failure is swallowed so reporting can never disturb the page.
#include "base/command_bodies.h"
#include "storage/crash_log.h"
#include "storage/data_dir.h"
#include "storage/safe_files.h"

namespace glimmora {

void append_to_crash_log(std::string_view text) {
  TextResult<std::string> dir = resolve_data_dir();
  if (!dir || !create_dir_all(dir.value())) return;
  const LogMillis now = wall_clock_millis();
  std::lock_guard<std::mutex> hold(crash_log_lock());
  FileResult<> appended = append_crash_log(dir.value() + "/" + kCrashLogName, text, now);
  (void)appended;
}

void cmd_log_crash(const CommandRequest& request, const std::string& msg) {
  append_to_crash_log(msg);
  reply_null(request);
}

}  // namespace glimmora
