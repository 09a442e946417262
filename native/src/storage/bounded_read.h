// Reads of stored files under a size cap that is tested before opening, on
// the opened file and while reading. Any thread.
#pragma once

#include "storage/file_error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace glimmora {

// Fills `buffer` with up to `size` bytes: the count, 0 at the end, or -1 with
// errno set.
using ByteSource = std::function<long(char* buffer, std::size_t size)>;

// The read step: reads to the end but never more than `cap` + 1 bytes,
// retrying interrupted reads; more than `cap` bytes fail with "file grew
// beyond policy while reading".
FileResult<std::string> read_bounded_bytes(const ByteSource& source, std::uint64_t cap);

// A regular file (a link is refused, not followed) of at most `cap` bytes.
FileResult<std::string> read_bounded_regular_file(const std::string& path, std::uint64_t cap);

}  // namespace glimmora
