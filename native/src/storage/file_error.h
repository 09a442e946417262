// The error of every storage primitive: an operating-system error number or a
// fixed policy text, and the result types that carry it.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace glimmora {

enum class FileErrorKind {
  os,             // an operating-system error: see `os_error`
  invalid_input,  // wrong entry type or form
  invalid_data,   // size or content out of bounds
  write_zero,     // a write call accepted no bytes
};

struct FileError {
  FileErrorKind kind = FileErrorKind::os;
  int os_error = 0;  // the error number, for kind os
  std::string text;  // the fixed text, for every other kind
};

FileError os_file_error(int error_number);
FileError policy_error(FileErrorKind kind, std::string text);

// The error number of the last failed call, as a FileError.
FileError last_os_error();

// An operating-system error with the number ENOENT.
bool is_not_found(const FileError& error);

// A policy error: its text alone. An operating-system error: the platform's
// description, then " (os error N)".
std::string error_to_text(const FileError& error);

// Success with no value.
struct Done {};

// A value or an error. `E` is a FileError or, where the text is all that
// travels on, a plain text.
template <class T, class E>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  Result(E error) requires(!std::is_same_v<T, E>) : error_(std::move(error)) {}  // NOLINT: implicit on purpose
  static Result failure(E error) {
    Result result;
    result.error_ = std::move(error);
    return result;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const E& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  E error_{};
};

template <class T = Done>
using FileResult = Result<T, FileError>;

template <class T>
using TextResult = Result<T, std::string>;

}  // namespace glimmora
