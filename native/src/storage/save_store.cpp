// Saving and loading the two generations.
#include "storage/save_store.h"

#include "storage/bounded_read.h"
#include "storage/data_dir.h"
#include "storage/durable_files.h"
#include "storage/safe_files.h"
#include "storage/save_checkpoint.h"
#include "storage/save_payload.h"
#include "storage/save_recovery.h"

namespace glimmora {

namespace {

// Why a "state.json" that was read is not loaded, as the player is told.
constexpr const char* kStateNotAccepted = "damaged or changed outside the game";

struct SaveCache {
  std::mutex lock;
  std::optional<std::string> payload;
};

SaveCache& save_cache() {
  static auto* cache = new SaveCache;
  return *cache;
}

std::string text_of(const FileResult<>& step) { return error_to_text(step.error()); }

// Everything from the data folder on, with save_lock held and no reset.
std::optional<std::string> save_locked(std::string_view payload) {
  TextResult<std::string> resolved = resolve_data_dir();
  if (!resolved) return resolved.error();
  const std::string& dir = resolved.value();
  if (FileResult<> made = create_dir_all(dir); !made) return text_of(made);
  const std::string state = dir + "/" + kStateName;
  const std::string backup = dir + "/" + kBackupName;
  const std::string state_temp = dir + "/" + kStateTempName;
  const std::string backup_temp = dir + "/" + kBackupTempName;
  const std::string checkpoint = dir + "/" + kCheckpointName;

  FileResult<bool> state_present = check_regular_or_absent(state);
  if (!state_present) return error_to_text(state_present.error());
  if (FileResult<bool> b = check_regular_or_absent(backup); !b) return error_to_text(b.error());
  FileResult<bool> checkpoint_present = check_regular_or_absent(checkpoint);
  if (!checkpoint_present) return error_to_text(checkpoint_present.error());
  if (checkpoint_present.value()) {
    FileResult<std::string> chk = read_bounded_regular_file(checkpoint, kCheckpointCap);
    if (!chk) return error_to_text(chk.error());
  }

  // Each temporary file reaches the disk before its rename, so a power
  // loss cannot leave an empty generation behind a completed rename.
  FileResult<> step = write_temp_file(state_temp, payload);
  if (step) step = flush_file(state_temp);
  if (!step) return text_of(step);

  std::optional<std::string> previous;
  if (state_present.value()) {
    FileResult<std::string> old = read_bounded_regular_file(state, kSaveFileCap);
    if (!old) return error_to_text(old.error());
    // Only a generation the checkpoint accepts becomes the backup: one left
    // by a save cut off before its checkpoint would otherwise push out the
    // last accepted profile.
    if (generation_accepted(read_checkpoint(dir), old.value())) {
      step = write_temp_file(backup_temp, old.value());
      if (step) step = flush_file(backup_temp);
      if (step) step = rename_checked(backup_temp, backup);
      if (!step) return text_of(step);
    }
    step = rename_checked(state_temp, state);
    if (!step) return text_of(step);
    previous = save_cache_copy();
  } else {
    step = rename_checked(state_temp, state);
    if (!step) return text_of(step);
  }
  // The renames are on disk before the checkpoint that names them.
  if (step = flush_dir(dir); !step) return text_of(step);

  if (std::optional<std::string> failed = write_checkpoint(dir, payload, previous)) return failed;
  save_cache_set(std::string(payload));
  return std::nullopt;
}

}  // namespace

std::mutex& save_lock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::atomic<bool>& reset_in_progress() {
  static auto* flag = new std::atomic<bool>(false);
  return *flag;
}

std::optional<std::string> save_cache_copy() {
  SaveCache& cache = save_cache();
  std::lock_guard hold(cache.lock);
  return cache.payload;
}

void save_cache_set(std::string payload) {
  SaveCache& cache = save_cache();
  std::lock_guard hold(cache.lock);
  cache.payload = std::move(payload);
}

void save_cache_clear() {
  SaveCache& cache = save_cache();
  std::lock_guard hold(cache.lock);
  cache.payload.reset();
}

bool generation_accepted(const std::optional<SaveCheckpoint>& checkpoint, std::string_view bytes) {
  if (check_save_text(bytes) || has_unusable_prefix(bytes)) return false;
  if (validate_save_payload(bytes)) return false;
  return checkpoint_accepts(checkpoint, bytes);
}

std::optional<std::string> save_state(std::string_view json) {
  std::lock_guard hold(save_lock());
  if (reset_in_progress().load()) return std::nullopt;
  if (std::optional<std::string> refused = validate_save_payload(json)) return refused;
  return save_locked(json);
}

TextResult<std::string> load_state(LoadReport* report) {
  LoadReport unused;
  LoadReport& told = report != nullptr ? *report : unused;
  told = LoadReport{};
  std::lock_guard hold(save_lock());
  TextResult<std::string> resolved = resolve_data_dir();
  if (!resolved) return resolved;
  const std::string& dir = resolved.value();
  const std::optional<SaveCheckpoint> checkpoint = read_checkpoint(dir);
  // A "state.json" passed over (edited by hand, torn) is replaced by the next
  // save, so it is copied aside before the backup is answered; a load that
  // cannot keep it fails, and nothing is saved over it.
  std::optional<std::string> passed_over;
  for (const char* name : {kStateName, kBackupName}) {
    const bool is_state = std::string_view(name) == kStateName;
    FileResult<std::string> bytes = read_bounded_regular_file(dir + "/" + name, kSaveFileCap);
    if (!bytes) {
      if (is_state && !is_not_found(bytes.error())) told.state_passed_over = error_to_text(bytes.error());
      continue;
    }
    if (!generation_accepted(checkpoint, bytes.value())) {
      if (is_state) {
        passed_over = std::move(bytes).value();
        told.state_passed_over = kStateNotAccepted;
      }
      continue;
    }
    if (passed_over) {
      if (!keep_passed_over(dir, kStateName, *passed_over)) {
        return TextResult<std::string>::failure("save recovery copy failed");
      }
      told.state_kept_aside = true;
    }
    told.loaded = is_state ? LoadedFrom::state : LoadedFrom::backup;
    save_cache_set(bytes.value());
    return std::move(bytes).value();
  }
  // Nothing is accepted: the page starts empty and will save over these
  // files, so "{}" is answered only once each readable one has a copy.
  if (!quarantine_saves(dir).generations_kept) return TextResult<std::string>::failure("save recovery copy failed");
  told.state_kept_aside = passed_over.has_value();
  return std::string("{}");
}

}  // namespace glimmora
