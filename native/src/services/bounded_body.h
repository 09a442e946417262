// Reading a response body under a size cap: at most cap + 1 bytes are ever
// taken in, and a body longer than the cap is an error, never a cut text.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace glimmora {

inline constexpr std::size_t kBodyChunkStart = 8192;
inline constexpr const char* kBodyExceedsPolicy = "response exceeds policy";

enum class BodyErrorKind {
  invalid_data,  // the body passed the cap
  io,            // the source's own read error (errno in `os_error`)
};

struct BodyError {
  BodyErrorKind kind = BodyErrorKind::invalid_data;
  int os_error = 0;
  std::string message;
};

// The bytes of a body, or why there are none.
struct BodyRead {
  std::string bytes;
  std::optional<BodyError> error;
  bool ok() const { return !error; }
};

// One read of a byte source into `into`: `count` bytes (0 means the body
// ended), or `os_error` (an errno value; EINTR is tried again).
struct SourceRead {
  std::size_t count = 0;
  int os_error = 0;
};
using BodySource = std::function<SourceRead(std::span<char> into)>;

// The capped buffer beneath every body read. Its buffer starts at
// min(cap, 8192) bytes and grows as needed up to cap + 1 bytes. Not shared
// between threads.
class BoundedBody {
 public:
  explicit BoundedBody(std::size_t cap);

  // Free room for the next read (never empty until the body passed the cap).
  std::span<char> room();
  // Records `count` bytes written into room(). False once more than cap bytes
  // have arrived: reading must stop.
  bool commit(std::size_t count);
  // Copies bytes in through room()/commit(); false once past the cap.
  bool append(const char* data, std::size_t count);

  bool over_cap() const { return filled_ > cap_; }
  // The body (exactly the bytes taken), or "response exceeds policy".
  BodyRead finish() &&;

 private:
  std::size_t cap_;
  std::size_t limit_;  // cap + 1
  std::size_t filled_ = 0;
  std::string buffer_;
};

// Reads `source` until it ends or cap + 1 bytes have arrived. Gives the bytes
// (at most `cap`), "response exceeds policy" (kind invalid_data) when more
// arrived, or the source's read error unchanged. Any thread.
BodyRead read_body_bounded(const BodySource& source, std::size_t cap);

}  // namespace glimmora
