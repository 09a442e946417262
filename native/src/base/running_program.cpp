// The running program's file on disk: its link under /proc, the kernel's
// " (deleted)" mark, and what stands at that path now.
#include "base/running_program.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

constexpr std::string_view kDeletedMark = " (deleted)";

bool same_file(const std::string& path, FileIdentity running) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && st.st_dev == running.device && st.st_ino == running.inode;
}

}  // namespace

std::optional<std::string> without_deleted_mark(std::string_view link_text) {
  if (link_text.size() <= kDeletedMark.size() || !link_text.ends_with(kDeletedMark)) return std::nullopt;
  return std::string(link_text.substr(0, link_text.size() - kDeletedMark.size()));
}

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> program_on_disk(std::string_view link_text, FileIdentity running) {
  const std::optional<std::string> unmarked = without_deleted_mark(link_text);
  if (!unmarked) return std::string(link_text);
  // A file whose own name ends in the mark is still the running one.
  if (same_file(std::string(link_text), running)) return std::string(link_text);
  if (is_executable_file(*unmarked)) return unmarked;
  return std::nullopt;
}

ProgramPath running_program_on_disk() {
  std::string link(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", link.data(), link.size());
    if (n < 0) return {std::nullopt, errno};
    if (static_cast<std::size_t>(n) < link.size()) {
      link.resize(static_cast<std::size_t>(n));
      break;
    }
    link.resize(link.size() * 2);  // possibly cut short: try a larger buffer
  }
  struct stat st {};
  // The link itself leads to the running file, even once it is unlinked.
  if (stat("/proc/self/exe", &st) != 0) return {std::nullopt, errno};
  return {program_on_disk(link, {st.st_dev, st.st_ino}), 0};
}

}  // namespace glimmora
