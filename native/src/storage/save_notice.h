// Telling the player what the save store could not do: saves refused (from
// the first refusal until a save goes through again), a load that passed
// over "state.json", a load that could not use the data folder at all. Each
// change is told once: one line on standard error that names the data
// folder, one entry in "crash.log" where it can be written, and a note in
// the tray icon's title; a passed-over "state.json" also goes to the page as
// the event `load-note` (the page learns refusals from the answers
// themselves). The store's texts stay as they are; these lines quote them.
//
// Any thread. The save and load bodies run on one serial command worker, so
// what is told follows the saves in the order they ran.
#pragma once

#include "storage/file_error.h"
#include "storage/save_store.h"

#include <optional>
#include <string>

namespace glimmora {

// Tells a save's outcome (none: it went through) when it differs from the
// last one told.
void tell_save_result(const std::optional<std::string>& refusal);

// Tells what a load could not use.
void tell_load_result(const TextResult<std::string>& answer, const LoadReport& report);

}  // namespace glimmora
