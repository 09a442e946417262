// The guarded file primitives: type checks without following links, writes
// through an exclusive temporary sibling, renames and removals.
#include "storage/safe_files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

// Inspects, writes and removes files, judging the last component of a path as itself and not
// through a link; creating ancestors is the exception, where links to folders are accepted. An
// atomic write derives the sibling name, clears a leftover there, creates the file exclusively,
// writes all bytes, checks both ends and renames. Removal looks at the type first, then unlinks
// the entry or empties a tree through folder descriptors. Failures travel back as results, built
// from errno or from the texts below. Two writers of one path would meet at the same temporary
// name, so callers must serialise them.
constexpr const char* kNotRegularDir = "path is not a regular directory";
constexpr const char* kCreatedNotRegularDir = "created path is not a regular directory";
constexpr const char* kNotRegularFile = "save path is not a regular file";
constexpr const char* kTempNotRegular = "temporary file leaf is not a regular file";
constexpr const char* kNoLeaf = "file path has no leaf";
constexpr const char* kResetTargetType = "reset target is not a regular file or directory";

EntryType type_of(mode_t mode) {
  if (S_ISREG(mode)) return EntryType::regular;
  if (S_ISDIR(mode)) return EntryType::directory;
  if (S_ISLNK(mode)) return EntryType::symlink;
  return EntryType::other;
}

FileResult<> unlink_entry(const std::string& path) {
  if (unlink(path.c_str()) != 0) return last_os_error();
  return Done{};
}

// A directory when links are followed: how an existing ancestor is judged.
bool is_dir_following_links(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder named `prefix` with its trailing separators dropped ("/" stays).
std::string folder_of_prefix(std::string prefix) {
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  return prefix;
}

FileResult<> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal arrived before any byte was taken, so the same range is tried again.
      if (errno == EINTR) continue;
      return last_os_error();
    }
    // Without this test a write that takes nothing would repeat forever, as the view would not
    // shrink.
    if (n == 0) return policy_error(FileErrorKind::write_zero, "write accepted no bytes");
    // A write may take less than it was given: if 4 of 10 bytes go out, the next round offers the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Done{};
}

// Removes the folder `name` inside `parent_fd` with everything beneath it.
// Every entry is opened relative to its own folder and without following
// links, so a link swapped in anywhere is removed as a link, never entered.
FileResult<> remove_tree_at(int parent_fd, const char* name) {
  FileResult<DIR*> opened = open_dir_nofollow_at(parent_fd, name);
  if (!opened) return opened.error();
  DIR* dir = opened.value();
  // Still owned by dir: closedir releases it, so it must not be closed separately, and the
  // children must be done with before that.
  const int fd = dirfd(dir);
  for (;;) {
    // readdir returns null both at the end and on an error. Only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) {
        // Taken before closedir, which may change errno.
        const FileError error = last_os_error();
        closedir(dir);
        return error;
      }
      break;
    }
    const std::string child = entry->d_name;
    if (child == "." || child == "..") continue;
    bool is_dir = entry->d_type == DT_DIR;
    // Some file systems do not report a type in the listing, so it is looked up. A link to a
    // folder counts as a link here and is unlinked, not entered.
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st {};
      if (fstatat(fd, child.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // Gone since it was listed, which is the result wanted anyway.
        if (errno == ENOENT) continue;
        const FileError error = last_os_error();
        closedir(dir);
        return error;
      }
      is_dir = S_ISDIR(st.st_mode);
    }
    FileResult<> removed = Done{};
    if (is_dir) {
      removed = remove_tree_at(fd, child.c_str());
    } else if (unlinkat(fd, child.c_str(), 0) != 0 && errno != ENOENT) {
      removed = last_os_error();
    }
    // The first failure ends the walk at every level above as well; what was removed before it
    // stays removed.
    if (!removed) {
      closedir(dir);
      return removed;
    }
  }
  closedir(dir);
  // Only an empty folder can be removed this way, so an entry added after the walk makes this step
  // fail.
  if (unlinkat(parent_fd, name, AT_REMOVEDIR) != 0) return last_os_error();
  return Done{};
}

}  // namespace

std::optional<FileError> path_text_error(const std::string& path) {
  // System calls read the path up to its first NUL, so "a", NUL, "b" would otherwise act on "a".
  if (path.find('\0') == std::string::npos) return std::nullopt;
  return policy_error(FileErrorKind::invalid_input, "path contains a NUL byte");
}

FileResult<EntryInfo> inspect_entry(const std::string& path) {
  if (auto error = path_text_error(path)) return *error;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return last_os_error();
  // For a link, the size is the length of the path text it holds, not that of its target.
  return EntryInfo{type_of(st.st_mode), static_cast<std::uint64_t>(st.st_size)};
}

std::optional<PathLeaf> split_leaf(std::string_view path) {
  std::size_t end = path.size();
  for (;;) {
    while (end > 0 && path[end - 1] == '/') --end;
    if (end == 0) return std::nullopt;
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view component = path.substr(start, end - start);
    // "a/b/./" first yields "."; the end moves back before it, and the next round gives the prefix
    // "a/" and the leaf "b".
    if (component == ".") {
      end = start;
      continue;
    }
    // What ".." leads to depends on links on disk, so the text alone cannot settle it.
    if (component == "..") return std::nullopt;
    return PathLeaf{std::string(path.substr(0, start)), std::string(component)};
  }
}

std::optional<std::string> temp_sibling(std::string_view path) {
  std::optional<PathLeaf> split = split_leaf(path);
  if (!split) return std::nullopt;
  // Trailing separators are dropped on the way: "a/state.json/" gives "a/state.json.tmp".
  return split->prefix + split->leaf + ".tmp";
}

// Tries the folder itself first and climbs only when an ancestor is missing. With only "a"
// present, "a/b/c" fails, the call for "a/b" creates that folder, and the second mkdir then
// creates "c".
FileResult<> create_dir_all(const std::string& path) {
  if (auto error = path_text_error(path)) return *error;
  if (path.empty()) return Done{};
  if (mkdir(path.c_str(), 0777) == 0) return Done{};
  // Saved at once, because the calls below overwrite errno and the caller should get the reason
  // mkdir gave.
  const int first = errno;
  if (first == ENOENT) {
    if (std::optional<PathLeaf> split = split_leaf(path); split && !split->prefix.empty()) {
      FileResult<> parent = create_dir_all(folder_of_prefix(split->prefix));
      if (!parent) return parent;
    }
    if (mkdir(path.c_str(), 0777) == 0) return Done{};
    const int second = errno;
    // Another process may have created the folder between the two attempts; that counts as
    // success.
    if (is_dir_following_links(path)) return Done{};
    return os_file_error(second);
  }
  if (is_dir_following_links(path)) return Done{};
  return os_file_error(first);
}

FileResult<> ensure_regular_dir(const std::string& path, bool create) {
  FileResult<EntryInfo> info = inspect_entry(path);
  if (info) {
    if (info.value().type == EntryType::directory) return Done{};
    return policy_error(FileErrorKind::invalid_input, kNotRegularDir);
  }
  if (!create || !is_not_found(info.error())) return info.error();

  if (std::optional<PathLeaf> split = split_leaf(path); split && !split->prefix.empty()) {
    FileResult<> parent = create_dir_all(folder_of_prefix(split->prefix));
    if (!parent) return parent;
  }
  // Stricter than create_dir_all: a folder that appears after the inspection above makes this an
  // error.
  if (mkdir(path.c_str(), 0777) != 0) return last_os_error();

  // Inspected again, because the entry at this name may have been exchanged since mkdir returned.
  FileResult<EntryInfo> created = inspect_entry(path);
  if (!created) return created.error();
  if (created.value().type != EntryType::directory) {
    return policy_error(FileErrorKind::invalid_input, kCreatedNotRegularDir);
  }
  return Done{};
}

FileResult<bool> check_regular_or_absent(const std::string& path) {
  FileResult<EntryInfo> info = inspect_entry(path);
  if (!info) {
    if (is_not_found(info.error())) return false;
    return info.error();
  }
  if (info.value().type == EntryType::regular) return true;
  return policy_error(FileErrorKind::invalid_input, kNotRegularFile);
}

FileResult<> clear_stale_temp(const std::string& path) {
  FileResult<EntryInfo> info = inspect_entry(path);
  if (!info) {
    if (is_not_found(info.error())) return Done{};
    return info.error();
  }
  const EntryType type = info.value().type;
  if (type == EntryType::regular || type == EntryType::symlink) return unlink_entry(path);
  return policy_error(FileErrorKind::invalid_input, kTempNotRegular);
}

FileResult<> write_temp_file(const std::string& path, std::string_view bytes) {
  FileResult<> cleared = clear_stale_temp(path);
  if (!cleared) return cleared;
  // O_EXCL makes this fail if anything, even a link, has appeared since the clearing, so the bytes
  // never go into an existing file.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return last_os_error();
  FileResult<> written = write_all(fd, bytes);
  close(fd);
  return written;
}

FileResult<> rename_checked(const std::string& from, const std::string& to) {
  // An absent source passes this check; the rename below then reports it as not found.
  FileResult<bool> source = check_regular_or_absent(from);
  if (!source) return source.error();
  // rename alone would silently replace a link at the target; this check refuses it instead.
  FileResult<bool> target = check_regular_or_absent(to);
  if (!target) return target.error();
  if (rename(from.c_str(), to.c_str()) != 0) return last_os_error();
  return Done{};
}

FileResult<> write_file_atomic(const std::string& path, std::string_view bytes) {
  std::optional<std::string> temp = temp_sibling(path);
  if (!temp) return policy_error(FileErrorKind::invalid_input, kNoLeaf);
  FileResult<> written = write_temp_file(*temp, bytes);
  if (!written) return written;

  // A failed check or rename removes the temporary file; the target stays.
  FileResult<> moved = rename_checked(*temp, path);
  if (!moved) {
    // The result of the clean-up is dropped so that the caller gets the error that stopped the
    // move.
    FileResult<> ignored = clear_stale_temp(*temp);
    (void)ignored;
  }
  return moved;
}

FileResult<> remove_reset_target(const std::string& path) {
  FileResult<EntryInfo> info = inspect_entry(path);
  if (!info) {
    // Counting an absent target as removed lets a reset that stopped half way be run again.
    if (is_not_found(info.error())) return Done{};
    return info.error();
  }
  switch (info.value().type) {
    case EntryType::directory:
      // AT_FDCWD resolves a relative path from the working directory and has no effect on an
      // absolute one.
      return remove_tree_at(AT_FDCWD, path.c_str());
    case EntryType::regular:
    case EntryType::symlink:
      return unlink_entry(path);
    // Pipes, sockets and devices end up here and are left in place.
    case EntryType::other:
      break;
  }
  return policy_error(FileErrorKind::invalid_input, kResetTargetType);
}

FileResult<OpenedForRead> open_for_read_nofollow(const std::string& path) {
  if (std::optional<FileError> bad = path_text_error(path)) return *bad;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return last_os_error();
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const FileError error = last_os_error();
    close(fd);
    return error;
  }
  // The type is reported, not enforced: the caller must test `regular`, and owns fd even when it
  // is false.
  return OpenedForRead{fd, S_ISREG(st.st_mode), static_cast<std::uint64_t>(st.st_size)};
}

FileResult<DIR*> open_dir_nofollow_at(int parent_fd, const char* name) {
  const int fd = openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return last_os_error();
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    const FileError error = last_os_error();
    // A failed fdopendir leaves fd with this function; after success the stream owns it.
    close(fd);
    return error;
  }
  return dir;
}

}  // namespace glimmora
