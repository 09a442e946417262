// "crash.log" in the data folder: one entry per message the page reports,
// trimmed to its newest part when it would grow past 256 KiB.
#pragma once

#include "storage/file_error.h"
#include "storage/log_entry.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr const char* kCrashLogName = "crash.log";
inline constexpr std::uint64_t kCrashLogMaxBytes = 262144;
inline constexpr std::uint64_t kCrashLogKeptTail = 196608;
inline constexpr std::string_view kCrashLogDroppedMark = "[older log entries dropped]\n";

// Held around one whole append. Never destroyed.
std::mutex& crash_log_lock();

// Appends the entry of `text` at `ms` by rewriting the whole file through
// write_file_atomic. A file that would pass 256 KiB keeps what follows the
// first line feed of its last 192 KiB, behind the dropped-entries line. The
// caller holds crash_log_lock (or owns the path alone). Any thread.
FileResult<> append_crash_log(const std::string& path, std::string_view text, LogMillis ms);

// Appends one entry to "crash.log" of the data folder (resolved and made
// again) at the wall clock's time; every failure is swallowed: no data
// folder, a log that may not be written or is not a regular file. Any thread.
void append_to_crash_log(std::string_view text);

// Milliseconds since the Unix epoch; 0 before it. Any thread.
LogMillis wall_clock_millis();

}  // namespace glimmora
