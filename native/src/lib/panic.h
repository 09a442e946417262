// Process-wide panic: an unrecoverable error. Once the game run has installed
// its hook, a panic first runs the hook (which writes the panic log) and then
// aborts; before that, and in every harness run, it aborts without writing.
#pragma once

#include <string>

namespace glimmora {

using PanicHook = void (*)(const std::string& message);

// Installs the hook and routes uncaught exceptions (any thread) through
// panic(). Called once, by the game run only, after the harness check.
void install_panic_hook(PanicHook hook);

// Safe to call from any thread; never returns.
[[noreturn]] void panic(const std::string& message);

}  // namespace glimmora
