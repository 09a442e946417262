// Fixture folders and scene writes of the self-test suites.
#include "selftest/fixtures.h"

#include "base/runtime_dir.h"
#include "storage/safe_files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace glimmora {

namespace {

std::string join(const std::string& folder, std::string_view name) {
  if (name.empty()) return folder;
  return folder + "/" + std::string(name);
}

// $TMPDIR when absolute, else the per-user runtime folder, else /tmp.
std::string temp_folder() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/') return tmp;
  if (RuntimeDirResult runtime = per_user_runtime_dir(); runtime.path) return *runtime.path;
  return "/tmp";
}

}  // namespace

// When mkdtemp fails, path_ stays empty, which ok() reports and which makes the destructor remove
// nothing.
FixtureDir::FixtureDir(const std::string& prefix) {
  // A random suffix from mkdtemp, never a predictable name in a shared folder.
  std::string folder = temp_folder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // With folder "/tmp", prefix "a" and pid 42 the pattern is "/tmp/a-42-XXXXXX"; mkdtemp demands
  // the six X at the very end.
  std::string pattern = join(folder, prefix + "-" + std::to_string(getpid()) + "-XXXXXX");
  // mkdtemp writes the chosen name into its argument, hence a writable, terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) path_ = std::string(buffer.data());
}

FixtureDir::~FixtureDir() {
  if (path_) remove_tree(*path_);
}

// Meaningful only while ok() holds: with no folder, "a" would become "/a".
std::string FixtureDir::at(std::string_view name) const { return join(path_.value_or(""), name); }

std::string fixture_prefix(std::string_view area) { return "glimmora-" + std::string(area) + "-policy"; }

// Best effort: a failed removal is not reported to the caller.
void remove_tree(const std::string& path) {
  FileResult<> removed = remove_reset_target(path);
  (void)removed;
}

bool make_fixture_dir(std::string path) { return mkdir(path.c_str(), 0777) == 0; }

// write may take fewer bytes than asked, so the loop continues from done: after 4 of 10 bytes it
// asks for the remaining 6. Empty input just leaves an empty file.
bool write_plain_file(std::string path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // close comes first in the expression so the descriptor is released even after a failed write,
  // and its own error also counts as failure.
  return close(fd) == 0 && ok;
}

bool write_png_marker_fixture(std::string path) { return write_plain_file(std::move(path), "PNG"); }
bool write_keep_fixture(std::string path) { return write_plain_file(std::move(path), "KEEP"); }

// The length is checked first, so a wrong one leaves the disk untouched.
bool write_six_byte_fixture(std::string path, std::string_view bytes) {
  return bytes.size() == 6 && write_plain_file(std::move(path), bytes);
}

bool write_min_photo_fixture(std::string path, std::string_view bytes) {
  return bytes.size() == 45 && write_plain_file(std::move(path), bytes);
}

bool write_sparse_file(std::string path, unsigned long long length) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The bound comes before the cast because a larger value could turn negative as off_t; a refused
  // length still leaves an empty file.
  const bool sized = length <= static_cast<unsigned long long>(LLONG_MAX) &&
                     ftruncate(fd, static_cast<off_t>(length)) == 0;
  return close(fd) == 0 && sized;
}

bool make_hard_link(const std::string& target, const std::string& link) {
  // The parameter link hides the function of that name, so the leading :: is required.
  return ::link(target.c_str(), link.c_str()) == 0;
}

bool make_symlink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

std::optional<std::string> read_plain_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

// An unreadable file gives false even when bytes is empty, while an existing empty file then
// matches.
bool file_reads(const std::string& path, std::string_view bytes) {
  const std::optional<std::string> got = read_plain_file(path);
  return got && *got == bytes;
}

// A dangling symlink counts as present, because lstat looks at the link itself.
bool path_absent(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) != 0;
}

bool matches_second_entry(std::string_view text) { return text == "[0] SECOND\n"; }

}  // namespace glimmora
