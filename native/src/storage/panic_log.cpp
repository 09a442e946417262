// Writing the report of a panic before the process aborts.
#include "storage/panic_log.h"

#include "base/runtime_dir.h"
#include "storage/log_entry.h"
#include "storage/safe_files.h"

#include <cstdlib>

namespace glimmora {

std::string format_panic_info(const PanicInfo& info) {
  std::string text = "panicked at " + info.file + ":" + std::to_string(info.line) + ":" + std::to_string(info.column);
  if (info.message) text += ":\n" + *info.message;
  return text;
}

std::string temp_folder() {
  std::string folder = "/tmp";
  // Like HOME, a TMPDIR that is empty or relative names no folder of its own
  // (it would put the report in the working folder) and counts as unset.
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/') {
    folder = tmp;
  } else if (RuntimeDirResult runtime = per_user_runtime_dir(); runtime.path) {
    folder = *runtime.path;
  }
  return folder;
}

std::string panic_log_path() {
  std::string folder = temp_folder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kPanicLogName;
}

void write_panic_log(const PanicInfo& info) {
  FileResult<> written = write_file_atomic(panic_log_path(), format_log_entry(0, format_panic_info(info)));
  (void)written;
}

}  // namespace glimmora
