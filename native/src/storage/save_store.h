// The save store: the page's whole profile kept as two generations,
// "state.json" and "state.json.bak", guarded by the checkpoint. Saving,
// loading and resetting are mutually exclusive under one process-wide lock.
//
// Every function here may be called from any thread; the command bodies run
// on the shell's general command worker, so the flushes never stall the
// window (nor the keyboard, whose command has a worker of its own).
#pragma once

#include "storage/file_error.h"
#include "storage/save_checkpoint.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr const char* kStateName = "state.json";
inline constexpr const char* kBackupName = "state.json.bak";
inline constexpr const char* kStateTempName = "state.json.tmp";
inline constexpr const char* kBackupTempName = "state.json.bak.tmp";

// Held around the whole of a save, a load and a reset. Never destroyed.
std::mutex& save_lock();

// Set by a reset before it waits for save_lock; a save that then gets the
// lock writes nothing. Never destroyed.
std::atomic<bool>& reset_in_progress();

// The payload last accepted by a load or written by a save. Lock order:
// save_lock first; these take the cache's own mutex only to copy or replace.
std::optional<std::string> save_cache_copy();
void save_cache_set(std::string payload);
void save_cache_clear();

// True when a generation's bytes may be used: UTF-8, not unusable, a valid
// payload and accepted by the checkpoint.
bool generation_accepted(const std::optional<SaveCheckpoint>& checkpoint, std::string_view bytes);

// Saves the payload; none on success (also while a reset is in progress,
// when nothing is written), else the error text.
std::optional<std::string> save_state(std::string_view json);

// Which generation a load answered.
enum class LoadedFrom { none, state, backup };

// What a load did besides its answer, so that the player can be told.
struct LoadReport {
  // Why an existing "state.json" was not the answer ("" when it was, or when
  // there is none): the read's error text, or that it was not accepted.
  std::string state_passed_over;
  bool state_kept_aside = false;  // that "state.json" has a copy in "recovery"
  LoadedFrom loaded = LoadedFrom::none;
};

// The first accepted generation, "{}" when none is (after copying the
// rejected files aside), or an error text: the data folder's, or "save
// recovery copy failed" when a rejected generation could not be copied. A
// "state.json" passed over for the backup is copied aside before the backup
// is answered. `report`, when given, says what was passed over.
TextResult<std::string> load_state(LoadReport* report = nullptr);

}  // namespace glimmora
