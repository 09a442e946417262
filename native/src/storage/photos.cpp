// The photos folder and its files.
#include "storage/photos.h"

#include "storage/bounded_read.h"
#include "storage/data_dir.h"
#include "storage/photo_names.h"
#include "storage/png_check.h"
#include "storage/safe_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

// Locates the photos folder and writes, loads and lists the files in it, leaving type checks and
// atomic replacement to the file primitives. Loading checks the PNG structure; writing does not,
// so its caller must. No function here takes the lock itself: a caller holds it across its whole
// sequence, such as resolving the folder and then writing.
std::mutex& photos_lock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

TextResult<std::string> resolve_photos_dir(bool create) {
  TextResult<std::string> data_dir = resolve_data_dir();
  if (!data_dir) return data_dir;
  std::string folder = data_dir.value() + "/photos";
  FileResult<> ensured = ensure_regular_dir(folder, create);
  if (!ensured) return TextResult<std::string>::failure(error_to_text(ensured.error()));
  return folder;
}

FileResult<> write_photo_file(const std::string& path, std::string_view bytes) {
  FileResult<EntryInfo> target = inspect_entry(path);
  // A missing target is the ordinary case of a new photo; any other lookup error stops the write.
  if (!target && !is_not_found(target.error())) return target.error();
  if (target && target.value().type != EntryType::regular) {
    return policy_error(FileErrorKind::invalid_input, "photo target is not a regular file");
  }
  return write_file_atomic(path, bytes);
}

TextResult<std::string> load_photo_file(const std::string& path) {
  FileResult<std::string> bytes = read_bounded_regular_file(path, kPngMaxBytes);
  if (!bytes) return TextResult<std::string>::failure(error_to_text(bytes.error()));
  if (!png_structure_ok(bytes.value())) return TextResult<std::string>::failure("invalid png structure");
  return std::move(bytes).value();
}

std::vector<std::string> list_photo_names(const std::string& folder, std::size_t examine, std::size_t keep) {
  GreatestNames names(keep);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    // fdopendir takes over fd only when it succeeds; from then on closedir closes it.
    close(fd);
    return {};
  }
  // Every entry taken counts toward `examine`, kept or not, so a folder of
  // any size is listed in bounded time.
  std::size_t examined = 0;
  while (examined < examine) {
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    ++examined;
    // A photo file name is plain ASCII, hence valid UTF-8.
    if (!is_valid_photo_file_name(name)) continue;
    struct stat st {};
    // Looked up relative to the open folder, so renaming the folder during the listing cannot
    // redirect the check.
    if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Only the size is judged here, not the contents, so a listed photo can still fail to load.
    if (size < kPngMinBytes || size > kPngMaxBytes) continue;
    names.offer(std::string(name));
  }
  closedir(dir);
  return names.take_sorted();
}

}  // namespace glimmora
