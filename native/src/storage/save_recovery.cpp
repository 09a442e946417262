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

// The recovery folder of one quarantine, made on the first copy; a failed
// attempt is made again by the next row.
struct RecoveryFolder {
  std::string path;
  bool ensured = false;
};

// Copies one row's bytes into the folder unless a copy of that name is
// there. Counts a copy made in `copied`; true when a whole copy is there
// afterwards.
bool keep_copy(RecoveryFolder& folder, const RecoveryEntry& row, std::string_view bytes, std::uint64_t& copied) {
  const std::string target = folder.path + "/" + recovery_name(row.label, bytes);
  if (!folder.ensured) folder.ensured = ensure_regular_dir(folder.path, true).ok();
  if (!folder.ensured) return false;
  if (is_absent(target) && create_whole_file(target, bytes)) ++copied;
  return has_copy(target, bytes.size());
}

// Adds "README.txt" when it is missing, then flushes the folder.
void finish_folder(const RecoveryFolder& folder) {
  if (!folder.ensured) return;
  const std::string readme = folder.path + "/" + kRecoveryReadmeName;
  if (!inspect_entry(readme)) {
    const bool ignored = create_whole_file(readme, kRecoveryReadme);
    (void)ignored;
  }
  FileResult<> ignored = flush_dir(folder.path);
  (void)ignored;
}

}  // namespace

QuarantineOutcome quarantine_saves(const std::string& data_dir) {
  QuarantineOutcome outcome;
  RecoveryFolder folder{data_dir + "/" + kRecoveryDirName};
  for (const RecoveryEntry& row : kRecoveryEntries) {
    FileResult<std::string> bytes = read_bounded_regular_file(data_dir + "/" + row.file, row.cap);
    if (!bytes) continue;
    if (!keep_copy(folder, row, bytes.value(), outcome.copied) && row.generation) outcome.generations_kept = false;
  }
  finish_folder(folder);
  return outcome;
}

bool keep_passed_over(const std::string& data_dir, std::string_view file, std::string_view bytes) {
  RecoveryFolder folder{data_dir + "/" + kRecoveryDirName};
  std::uint64_t copied = 0;
  bool kept = false;
  for (const RecoveryEntry& row : kRecoveryEntries) {
    if (row.generation && file == row.file) kept = keep_copy(folder, row, bytes, copied);
  }
  finish_folder(folder);
  return kept;
}

std::uint64_t quarantine_rejected_saves(const std::string& data_dir) { return quarantine_saves(data_dir).copied; }

}  // namespace glimmora
