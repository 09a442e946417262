// The one entry format of the crash log and the panic log:
// "[" + milliseconds + "] " + the sanitized text + a line feed.
#pragma once

#include <string>
#include <string_view>

namespace glimmora {

__extension__ typedef unsigned __int128 LogMillis;

inline constexpr std::size_t kLogTextMaxBytes = 4096;
inline constexpr std::size_t kLogMaxCharacters = 8192;
inline constexpr std::string_view kLogTruncatedMark = " [message truncated]";

// Line-break runs become " | ", other control characters one space; at most
// 4,096 bytes of UTF-8 (bytes that are not UTF-8 become U+FFFD). A longer
// text, or one of more than 8,192 characters, is cut at a character boundary
// and marked " [message truncated]". Any thread.
std::string sanitize_log_text(std::string_view text);

// "[" + `ms` + "] " + the sanitized text + a line feed. Any thread.
std::string format_log_entry(LogMillis ms, std::string_view text);

// The unsigned decimal digits of `value`.
std::string millis_to_text(LogMillis value);

}  // namespace glimmora
