// The bounded append to "crash.log" and its trim.
#include "storage/crash_log.h"

#include "storage/bounded_read.h"
#include "storage/safe_files.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

FileError not_a_regular_log() { return policy_error(FileErrorKind::invalid_input, "crash.log is not a regular file"); }

// The newest part of a log too large to keep whole: the whole lines of its
// last 192 KiB. The file is opened without following a link and without
// blocking, and must still be a regular file once open.
FileResult<std::string> read_kept_tail(const std::string& path) {
  FileResult<OpenedForRead> opened = open_for_read_nofollow(path);
  if (!opened) return opened.error();
  const int fd = opened.value().fd;
  if (!opened.value().regular) {
    close(fd);
    return not_a_regular_log();
  }
  const std::uint64_t size = opened.value().size;
  const std::uint64_t start = size > kCrashLogKeptTail ? size - kCrashLogKeptTail : 0;
  if (lseek(fd, static_cast<off_t>(start), SEEK_SET) < 0) {
    const FileError error = last_os_error();
    close(fd);
    return error;
  }
  std::string tail(static_cast<std::size_t>(kCrashLogKeptTail), '\0');
  std::size_t filled = 0;
  while (filled < tail.size()) {
    const ssize_t n = read(fd, tail.data() + filled, tail.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      const FileError error = last_os_error();
      close(fd);
      return error;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  close(fd);
  tail.resize(filled);
  if (size > kCrashLogKeptTail) {
    // The first line may have begun before the cut: it goes, whole.
    const std::size_t line_feed = tail.find('\n');
    tail.erase(0, line_feed == std::string::npos ? tail.size() : line_feed + 1);
  }
  return tail;
}

}  // namespace

std::mutex& crash_log_lock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

FileResult<> append_crash_log(const std::string& path, std::string_view text, LogMillis ms) {
  const std::string entry = format_log_entry(ms, text);
  std::string content;
  FileResult<EntryInfo> info = inspect_entry(path);
  if (!info) {
    if (!is_not_found(info.error())) return info.error();
    content = entry;
  } else if (info.value().type != EntryType::regular) {
    return not_a_regular_log();
  } else if (info.value().size + entry.size() <= kCrashLogMaxBytes) {
    FileResult<std::string> old = read_bounded_regular_file(path, kCrashLogMaxBytes);
    if (!old) return old.error();
    content = std::move(old).value() + entry;
  } else {
    FileResult<std::string> tail = read_kept_tail(path);
    if (!tail) return tail.error();
    content.reserve(kCrashLogDroppedMark.size() + tail.value().size() + entry.size());
    content += kCrashLogDroppedMark;
    content += tail.value();
    content += entry;
  }
  return write_file_atomic(path, content);
}

LogMillis wall_clock_millis() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec < 0) return 0;
  return static_cast<LogMillis>(now.tv_sec) * 1000u + static_cast<LogMillis>(now.tv_nsec / 1000000);
}

}  // namespace glimmora
