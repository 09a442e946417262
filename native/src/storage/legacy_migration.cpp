// The legacy-folder walk and its bounded file copy.
#include "storage/legacy_migration.h"

#include "storage/data_dir.h"
#include "storage/reset_save.h"
#include "storage/safe_files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace glimmora {

namespace {

constexpr std::size_t kCopyBuffer = 8192;
constexpr const char* kDeferredName = "state.json";

FileError policy(FileErrorKind kind, const char* text) { return policy_error(kind, text); }

std::string join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

FileResult<> write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_os_error();
    }
    if (n == 0) return policy_error(FileErrorKind::write_zero, "write accepted no bytes");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return Done{};
}

// Steps from opening the source on: the caller removes the temporary file
// when one fails.
FileResult<> copy_opened(const std::string& source, const std::string& temp, const std::string& destination) {
  const int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return last_os_error();
  struct stat st {};
  if (fstat(in, &st) != 0) {
    const FileError error = last_os_error();
    close(in);
    return error;
  }
  if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > kMigrationFileCap) {
    close(in);
    return policy(FileErrorKind::invalid_data, "opened migration source is outside policy");
  }
  const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (out < 0) {
    const FileError error = last_os_error();
    close(in);
    return error;
  }
  FileResult<> result = Done{};
  std::vector<char> buffer(kCopyBuffer);
  std::uint64_t total = 0;
  while (total <= kMigrationFileCap) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      result = last_os_error();
      break;
    }
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    result = write_all(out, buffer.data(), static_cast<std::size_t>(n));
    if (!result) break;
  }
  if (result && total > kMigrationFileCap) {
    result = policy(FileErrorKind::invalid_data, "migration source grew beyond policy");
  }
  close(in);
  if (result) {
    int rc = 0;
    do {
      rc = fsync(out);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) result = last_os_error();
  }
  if (close(out) != 0 && result) result = last_os_error();
  if (result) result = rename_checked(temp, destination);
  return result;
}

// One entry of a folder being migrated.
void migrate_entry(const std::string& source, const std::string& destination, unsigned depth,
                   MigrationCounters& counters) {
  FileResult<EntryInfo> info = inspect_entry(source);
  if (!info) {
    ++counters.skipped;
    return;
  }
  if (info.value().type == EntryType::directory) {
    if (depth + 1 > kMigrationMaxDepth) {
      ++counters.skipped;
    } else if (migrate_legacy_tree(source, destination, depth + 1, counters)) {
      ++counters.dirs;
    } else {
      ++counters.skipped;
    }
    return;
  }
  if (info.value().type == EntryType::regular && info.value().size <= kMigrationFileCap) {
    FileResult<EntryInfo> target = inspect_entry(destination);
    const bool writable = target ? target.value().type == EntryType::regular : is_not_found(target.error());
    if (writable && copy_bounded_file(source, destination)) {
      ++counters.copied;
    } else {
      ++counters.skipped;
    }
    return;
  }
  ++counters.skipped;
}

}  // namespace

FileResult<> copy_bounded_file(const std::string& source, const std::string& destination) {
  FileResult<EntryInfo> info = inspect_entry(source);
  if (!info) return info.error();
  if (info.value().type != EntryType::regular || info.value().size > kMigrationFileCap) {
    return policy(FileErrorKind::invalid_data, "migration source is not a bounded regular file");
  }
  std::optional<std::string> temp = temp_sibling(destination);
  if (!temp) return policy(FileErrorKind::invalid_input, "migration destination has no leaf");
  if (FileResult<> cleared = clear_stale_temp(*temp); !cleared) return cleared;
  FileResult<> copied = copy_opened(source, *temp, destination);
  if (!copied) {
    FileResult<> ignored = clear_stale_temp(*temp);
    (void)ignored;
  }
  return copied;
}

FileResult<> migrate_legacy_tree(const std::string& source, const std::string& destination, unsigned depth,
                                 MigrationCounters& counters) {
  FileResult<EntryInfo> from = inspect_entry(source);
  if (!from) return from.error();
  if (from.value().type != EntryType::directory) {
    return policy(FileErrorKind::invalid_input, "migration source is not a regular directory");
  }
  FileResult<EntryInfo> to = inspect_entry(destination);
  if (!to) {
    if (!is_not_found(to.error())) return to.error();
    if (mkdir(destination.c_str(), 0777) != 0) return last_os_error();
    FileResult<EntryInfo> created = inspect_entry(destination);
    if (!created) return created.error();
    if (created.value().type != EntryType::directory) {
      return policy(FileErrorKind::invalid_input, "created migration directory is not regular");
    }
  } else if (to.value().type != EntryType::directory) {
    return policy(FileErrorKind::invalid_input, "migration directory is not a regular directory");
  }

  // Listed through a descriptor opened without following links, so a link
  // swapped in after the check is not entered.
  FileResult<DIR*> opened = open_dir_nofollow_at(AT_FDCWD, source.c_str());
  if (!opened) return opened.error();
  DIR* dir = opened.value();
  bool deferred = false;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) ++counters.skipped;
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (depth == 0 && name == kDeferredName) {
      deferred = true;
      continue;
    }
    migrate_entry(join(source, name), join(destination, name), depth, counters);
  }
  closedir(dir);
  if (deferred) migrate_entry(join(source, kDeferredName), join(destination, kDeferredName), depth, counters);
  return Done{};
}

void migrate_legacy_data() {
  if (test_data_dir_override()) return;
  TextResult<std::string> resolved = resolve_data_dir();
  if (!resolved) return;
  const std::string& data_dir = resolved.value();
  struct stat st {};
  if (stat(join(data_dir, kDeferredName).c_str(), &st) == 0) return;
  if (!find_home_dir()) return;
  std::optional<std::string> parent = lexical_parent(data_dir);
  if (!parent) return;
  const std::string legacy = (*parent == "/" ? std::string() : *parent) + "/" + kLegacyDataDirName;
  if (stat(join(legacy, kDeferredName).c_str(), &st) != 0) return;
  MigrationCounters counters;
  FileResult<> ignored = migrate_legacy_tree(legacy, data_dir, 0, counters);
  (void)ignored;
}

}  // namespace glimmora
