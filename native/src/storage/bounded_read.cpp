// Bounded reads of regular files and of byte sources.
#include "storage/bounded_read.h"

#include "storage/safe_files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {

namespace {

// Reads stored files whole while holding them to a byte cap. The path is checked for type and size
// first, and both checks are repeated on the opened descriptor. The read loop then counts the
// bytes that really arrive, so a file that grows after the checks is still refused.
constexpr std::size_t kFirstBuffer = 8192;

FileError not_bounded(const char* text) { return policy_error(FileErrorKind::invalid_data, text); }

}  // namespace

FileResult<std::string> read_bounded_bytes(const ByteSource& source, std::uint64_t cap) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::size_t>::max();
  // One byte past the cap is enough to tell a file of exactly cap bytes from a longer one. At the
  // largest value cap + 1 would wrap to 0, so the limit stays at the maximum there.
  const std::size_t limit = static_cast<std::size_t>(cap >= kMax ? kMax : cap + 1);
  // A cap of 0 still starts with one byte: doubling an empty buffer would leave it empty, and a
  // read of size 0 would pass for the end of the file.
  std::string bytes(static_cast<std::size_t>(std::max<std::uint64_t>(1, std::min<std::uint64_t>(cap, kFirstBuffer))), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled >= limit) break;
      // With a cap of 10000 the buffer goes from 8192 straight to 10001, not 16384.
      const std::size_t grown = bytes.size() > limit / 2 ? limit : bytes.size() * 2;
      bytes.resize(grown);
    }
    const long n = source(bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_os_error();
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  if (filled > cap) return not_bounded("file grew beyond policy while reading");
  return bytes;
}

FileResult<std::string> read_bounded_regular_file(const std::string& path, std::uint64_t cap) {
  FileResult<EntryInfo> info = inspect_entry(path);
  if (!info) return info.error();
  if (info.value().type != EntryType::regular || info.value().size > cap) {
    return not_bounded("save file is not a bounded regular file");
  }

  // No link is followed and no pipe blocks if one was swapped in since.
  FileResult<OpenedForRead> opened = open_for_read_nofollow(path);
  if (!opened) return opened.error();
  const int fd = opened.value().fd;
  if (!opened.value().regular || opened.value().size > cap) {
    close(fd);
    return not_bounded("opened save file is not a bounded regular file");
  }
  FileResult<std::string> bytes =
      read_bounded_bytes([fd](char* buffer, std::size_t size) { return static_cast<long>(read(fd, buffer, size)); }, cap);
  close(fd);
  return bytes;
}

}  // namespace glimmora
