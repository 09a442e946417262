// Writing the report of a panic before the process aborts.
#include "storage/panic_log.h"

#include "storage/log_entry.h"
#include "storage/safe_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace glimmora {

namespace {

std::string os_error(const std::string& what) { return what + ": " + std::strerror(errno); }

bool write_all_to(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string format_panic_info(const PanicInfo& info) {
  std::string text = "panicked at " + info.file + ":" + std::to_string(info.line) + ":" + std::to_string(info.column);
  if (info.message) text += ":\n" + *info.message;
  return text;
}

RuntimeDirResult panic_log_folder() {
  // Like HOME, a TMPDIR that is empty or relative names no folder of its own
  // (it would put the report in the working folder) and counts as unset.
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/' && !private_folder_problem(tmp)) {
    return {std::string(tmp), {}};
  }
  return per_user_runtime_dir();
}

PanicLogWritten write_panic_log(const PanicInfo& info) {
  RuntimeDirResult folder = panic_log_folder();
  if (!folder.path) return {std::nullopt, folder.error};
  std::string path = *folder.path;
  if (path.back() != '/') path += '/';
  path += kPanicLogName;
  const std::string temp = path + ".tmp";

  // The folder is the user's own, so nobody else can swap names in it; the
  // temporary file is still created exclusively and without following a
  // link, and the rename replaces whatever name stands at the report's place
  // (a link included) instead of writing through it.
  FileResult<> cleared = clear_stale_temp(temp);
  if (!cleared) return {std::nullopt, temp + ": " + error_to_text(cleared.error())};
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return {std::nullopt, os_error("cannot create " + temp)};
  const bool written = write_all_to(fd, format_log_entry(0, format_panic_info(info)));
  const int write_errno = errno;
  close(fd);
  if (!written) {
    unlink(temp.c_str());
    errno = write_errno;
    return {std::nullopt, os_error("cannot write " + temp)};
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    std::string error = os_error("cannot replace " + path);
    unlink(temp.c_str());
    return {std::nullopt, error};
  }
  return {path, {}};
}

std::string panic_stderr_line(const PanicInfo& info, const PanicLogWritten& written) {
  std::string line = "glimmora: panic: " + sanitize_log_text(info.message.value_or("(no message)"));
  line += " (at " + sanitize_log_text(info.file + ":" + std::to_string(info.line) + ":" + std::to_string(info.column));
  if (written.path) {
    line += "; report in " + sanitize_log_text(*written.path) + ")\n";
  } else {
    line += "; no panic log: " + sanitize_log_text(written.error) + ")\n";
  }
  return line;
}

void report_panic(const PanicInfo& info) {
  const PanicLogWritten written = write_panic_log(info);
  // Straight to the descriptor: stdio's buffer may be in use by the thread
  // that panicked, and the process aborts right after.
  (void)write_all_to(STDERR_FILENO, panic_stderr_line(info, written));
}

}  // namespace glimmora
