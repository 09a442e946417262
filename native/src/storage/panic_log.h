// The panic log: "glimmora-panic.log" in the user's private folder holds the
// report of the last panic, one entry with the time 0; standard error gets
// one line with the panic's text and where the report is.
#pragma once

#include "base/panic.h"
#include "base/runtime_dir.h"

#include <string>

namespace glimmora {

inline constexpr const char* kPanicLogName = "glimmora-panic.log";

// "panicked at " + file:line:column, then ":" + a line feed + the message
// when there is one.
std::string format_panic_info(const PanicInfo& info);

// Where the report goes: $TMPDIR when it is absolute and a private folder of
// this user (a shared one such as /tmp would let another user read the
// report or plant its fixed name first), else the per-user runtime folder;
// none, with the reason, when neither is usable. Any thread.
RuntimeDirResult panic_log_folder();

// The report written: its path, or why there is none.
struct PanicLogWritten {
  std::optional<std::string> path;
  std::string error;
};

// Replaces the panic log with the entry of `info`: a fresh file of mode 0600
// renamed over the old report (a link in its place is replaced, never
// followed). Takes no lock. Any thread.
PanicLogWritten write_panic_log(const PanicInfo& info);

// The line for standard error: "glimmora: panic: " + the message (line
// breaks as in the log) + " (at " + the location + "; report in " + the path
// + ")", or "; no panic log: " + the reason when none was written.
std::string panic_stderr_line(const PanicInfo& info, const PanicLogWritten& written);

// The panic hook of the game run: writes the panic log, then its line on
// standard error. Ignores every failure. Any thread.
void report_panic(const PanicInfo& info);

}  // namespace glimmora
