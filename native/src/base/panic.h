// Process-wide panic: an unrecoverable error. Once the game run has installed
// its hook, a panic first runs the hook (which writes the panic log) and then
// aborts; before that, and in every harness run, it aborts without writing.
#pragma once

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>

namespace glimmora {

// What the hook is told: where the panic was raised and its message.
struct PanicInfo {
  std::string file;
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  std::optional<std::string> message;  // none for a panic without a text
};

using PanicHook = void (*)(const PanicInfo& info);

// Installs the hook and routes uncaught exceptions (any thread) through
// panic(). Called once, by the game run only, after the harness check.
void install_panic_hook(PanicHook hook);

// Safe to call from any thread; never returns.
[[noreturn]] void panic(const std::string& message, std::source_location where = std::source_location::current());

}  // namespace glimmora
