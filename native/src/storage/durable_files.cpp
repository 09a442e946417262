// fsync of files and folders, and the rename that never replaces.
#include "storage/durable_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

// Flushes files and folders to stable storage and moves entries without overwriting. Both flush
// functions go through flush_opened, which checks the type on the descriptor, so the entry tested
// is the one flushed, and repeats fsync when a signal interrupts it. rename_no_replace tries an
// exclusive rename first and falls back to a hard link.
FileResult<> flush_opened(const std::string& path, int flags, bool want_dir) {
  const int fd = open(path.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return last_os_error();
  struct stat st {};
  FileResult<> result = Done{};
  if (fstat(fd, &st) != 0) {
    result = last_os_error();
  } else if (want_dir ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) {
    result = policy_error(FileErrorKind::invalid_input, want_dir ? "path is not a regular directory" : "save path is not a regular file");
  } else {
    int rc = 0;
    do {
      rc = fsync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) result = last_os_error();
  }
  close(fd);
  return result;
}

}  // namespace

FileResult<> flush_file(const std::string& path) { return flush_opened(path, 0, false); }

FileResult<> flush_dir(const std::string& path) { return flush_opened(path, O_DIRECTORY, true); }

FileResult<> rename_no_replace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Done{};
  // Other errors, such as EEXIST for an occupied target, go back to the caller without trying the
  // link.
  if (errno != EINVAL && errno != ENOSYS) return last_os_error();
  // A file system without the flag: a hard link is just as exclusive.
  if (link(from.c_str(), to.c_str()) != 0) return last_os_error();
  // Until this call both names refer to the same file.
  unlink(from.c_str());
  return Done{};
}

}  // namespace glimmora
