// Copying rejected generations aside.
#include "storage/save_recovery.h"

#include "storage/bounded_read.h"
#include "storage/durable_files.h"
#include "storage/safe_files.h"
#include "storage/save_payload.h"

#include <optional>

namespace glimmora {

const std::array<RecoveryEntry, 3> kRecoveryEntries{{
    {"state.json", "state", kSaveFileCap, true},
    {"state.json.bak", "backup", kSaveFileCap, true},
    {"state.chk", "checkpoint", kCheckpointCap, false},
}};

std::string recovery_name(const char* label, std::string_view bytes) {
  return std::string("rejected-") + label + "-" + hex16(fnv1a_64(bytes)) + ".txt";
}

namespace {

// True when `path` names nothing; false when something is there or it
// cannot be told.
bool is_absent(const std::string& path) {
  FileResult<EntryInfo> info = inspect_entry(path);
  return !info && is_not_found(info.error());
}

// Writes a file that did not exist: the bytes go to its temporary sibling,
// are flushed, and the sibling is moved onto the name only if that is still
// free, so a copy is either whole or absent.
bool create_whole_file(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  FileResult<> step = write_temp_file(temp, bytes);
  if (step) step = flush_file(temp);
  if (step) step = rename_no_replace(temp, path);
  if (!step) {
    FileResult<> ignored = clear_stale_temp(temp);
    (void)ignored;
  }
  return step.ok();
}

// The copy is there when a regular file of the same size has its name (the
// name carries the hash of the bytes).
bool has_copy(const std::string& path, std::size_t size) {
  FileResult<EntryInfo> info = inspect_entry(path);
  return info && info.value().type == EntryType::regular && info.value().size == size;
}

}  // namespace

QuarantineOutcome quarantine_saves(const std::string& data_dir) {
  QuarantineOutcome outcome;
  const std::string recovery = data_dir + "/" + kRecoveryDirName;
  bool ensured = false;
  for (const RecoveryEntry& row : kRecoveryEntries) {
    FileResult<std::string> bytes = read_bounded_regular_file(data_dir + "/" + row.file, row.cap);
    if (!bytes) continue;
    const std::string target = recovery + "/" + recovery_name(row.label, bytes.value());
    bool ready = ensured;
    if (!ready) {
      ready = ensure_regular_dir(recovery, true).ok();
      ensured = ready;
    }
    if (ready && is_absent(target) && create_whole_file(target, bytes.value())) ++outcome.copied;
    if (row.generation && !(ready && has_copy(target, bytes.value().size()))) outcome.generations_kept = false;
  }
  if (ensured) {
    const std::string readme = recovery + "/" + kRecoveryReadmeName;
    if (!inspect_entry(readme)) {
      const bool ignored = create_whole_file(readme, kRecoveryReadme);
      (void)ignored;
    }
  }
  if (ensured) {
    FileResult<> ignored = flush_dir(recovery);
    (void)ignored;
  }
  return outcome;
}

std::uint64_t quarantine_rejected_saves(const std::string& data_dir) { return quarantine_saves(data_dir).copied; }

}  // namespace glimmora
