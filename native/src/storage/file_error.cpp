// FileError values and their text.
#include "storage/file_error.h"

#include <cerrno>
#include <cstring>

namespace glimmora {

FileError os_file_error(int error_number) { return FileError{FileErrorKind::os, error_number, {}}; }

FileError policy_error(FileErrorKind kind, std::string text) { return FileError{kind, 0, std::move(text)}; }

FileError last_os_error() { return os_file_error(errno); }

bool is_not_found(const FileError& error) { return error.kind == FileErrorKind::os && error.os_error == ENOENT; }

std::string error_to_text(const FileError& error) {
  if (error.kind != FileErrorKind::os) return error.text;
  char buffer[256];
  // The GNU strerror_r returns its text, which need not be the buffer.
  const char* description = strerror_r(error.os_error, buffer, sizeof buffer);
  return std::string(description) + " (os error " + std::to_string(error.os_error) + ")";
}

}  // namespace glimmora
