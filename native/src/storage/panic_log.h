// The panic log: "glimmora-panic.log" in the per-user temporary folder holds
// the report of the last panic, one entry with the time 0.
#pragma once

#include "base/panic.h"

#include <string>

namespace glimmora {

inline constexpr const char* kPanicLogName = "glimmora-panic.log";

// "panicked at " + file:line:column, then ":" + a line feed + the message
// when there is one.
std::string format_panic_info(const PanicInfo& info);

// $TMPDIR when absolute, else the per-user runtime folder, else /tmp. Any
// thread.
std::string temp_folder();

// The file in temp_folder(). Any thread.
std::string panic_log_path();

// The panic hook's body: replaces the panic log with the entry of `info`.
// Ignores every failure and takes no lock. Any thread.
void write_panic_log(const PanicInfo& info);

}  // namespace glimmora
