// The capped body read shared by the HTTPS client and the child-process reads.
#include "services/bounded_body.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

namespace glimmora {

// The one byte beyond the cap tells a body that just fits from one that is too long. At the
// largest size_t, adding one would wrap to 0, so the cap itself is the limit.
BoundedBody::BoundedBody(std::size_t cap)
    : cap_(cap), limit_(cap == std::numeric_limits<std::size_t>::max() ? cap : cap + 1) {
  buffer_.resize(std::min(cap, kBodyChunkStart));
}

std::span<char> BoundedBody::room() {
  if (filled_ >= limit_) return {};
  if (filled_ == buffer_.size()) {
    // The minimum of 1 lets an empty buffer (cap 0) grow. With cap 10000 the size goes from 8192
    // to 10001, not 16384. Resizing may move the buffer, so earlier spans must not be kept.
    const std::size_t grown = std::max<std::size_t>(buffer_.size() * 2, 1);
    buffer_.resize(std::min(limit_, grown));
  }
  return {buffer_.data() + filled_, buffer_.size() - filled_};
}

bool BoundedBody::commit(std::size_t count) {
  // Clamped so that filled_ cannot pass the buffer's end, whatever count is reported.
  filled_ += std::min(count, buffer_.size() - filled_);
  return !over_cap();
}

bool BoundedBody::append(const char* data, std::size_t count) {
  while (count > 0) {
    const std::span<char> space = room();
    if (space.empty()) return !over_cap();
    const std::size_t n = std::min(count, space.size());
    std::memcpy(space.data(), data, n);
    if (!commit(n)) return false;
    data += n;
    count -= n;
  }
  return !over_cap();
}

BodyRead BoundedBody::finish() && {
  BodyRead result;
  if (over_cap()) {
    result.error = BodyError{BodyErrorKind::invalid_data, 0, kBodyExceedsPolicy};
    return result;
  }
  // Drops the unused tail, which room() had sized ahead of the data.
  buffer_.resize(filled_);
  result.bytes = std::move(buffer_);
  return result;
}

BodyRead read_body_bounded(const BodySource& source, std::size_t cap) {
  BoundedBody body(cap);
  for (;;) {
    const std::span<char> space = body.room();
    if (space.empty()) break;  // cap + 1 bytes are in
    const SourceRead got = source(space);
    // Nothing was committed, so the next pass offers the same room again.
    if (got.os_error == EINTR) continue;
    if (got.os_error != 0) {
      BodyRead failed;
      failed.error = BodyError{BodyErrorKind::io, got.os_error, std::generic_category().message(got.os_error)};
      return failed;
    }
    if (got.count == 0) break;
    if (!body.commit(got.count)) break;
  }
  return std::move(body).finish();
}

}  // namespace glimmora
