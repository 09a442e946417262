// Reading, writing and judging the checkpoint.
#include "storage/save_checkpoint.h"

#include "base/json.h"
#include "storage/bounded_read.h"
#include "storage/durable_files.h"
#include "storage/safe_files.h"
#include "storage/save_payload.h"

#include <limits>

namespace glimmora {

namespace {

// A missing key, a negative number, a fraction, a string and null all give none, so the caller
// decides which fields are required.
std::optional<std::uint64_t> plain_u64(const Json& object, const char* key) {
  const auto found = object.find(key);
  // The strict reader keeps integers without fraction or exponent as
  // integers; a non-negative one that fits 64 bits is unsigned.
  if (found == object.end() || !found->is_number_unsigned()) return std::nullopt;
  return found->get<std::uint64_t>();
}

}  // namespace

std::string serialize_checkpoint(const SaveCheckpoint& checkpoint) {
  std::string out = "{\"cur\":" + std::to_string(checkpoint.cur) + ",\"prev\":";
  out += checkpoint.prev ? std::to_string(*checkpoint.prev) : "null";
  out += ",\"seq\":" + std::to_string(checkpoint.seq) + "}";
  return out;
}

std::optional<SaveCheckpoint> parse_checkpoint(std::string_view bytes) {
  if (!is_valid_utf8(bytes) || has_unusable_prefix(bytes)) return std::nullopt;
  std::optional<Json> parsed = parse_json_strict(bytes);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  std::optional<std::uint64_t> seq = plain_u64(*parsed, "seq");
  std::optional<std::uint64_t> cur = plain_u64(*parsed, "cur");
  if (!seq || !cur) return std::nullopt;
  // Only `seq` and `cur` are required. A null, absent or malformed `prev` still gives a
  // checkpoint, one with no earlier hash to match.
  return SaveCheckpoint{*seq, *cur, plain_u64(*parsed, "prev")};
}

std::optional<SaveCheckpoint> read_checkpoint(const std::string& data_dir) {
  FileResult<std::string> bytes = read_bounded_regular_file(data_dir + "/" + kCheckpointName, kCheckpointCap);
  if (!bytes) return std::nullopt;
  return parse_checkpoint(bytes.value());
}

std::optional<std::string> write_checkpoint(const std::string& data_dir, std::string_view payload,
                                            const std::optional<std::string>& previous) {
  const std::optional<SaveCheckpoint> old = read_checkpoint(data_dir);
  SaveCheckpoint next;
  next.seq = 1;
  if (old) {
    // Adding 1 to the maximum would wrap to 0, and checkpoint_accepts takes any candidate while
    // `seq` is below 3.
    if (old->seq == std::numeric_limits<std::uint64_t>::max()) return std::string("save checkpoint sequence exhausted");
    next.seq = old->seq + 1;
  }
  next.cur = fnv1a_64(payload);
  // The hash comes from the caller's `previous`, not from `old->cur`; without it `prev` is written
  // as null.
  if (previous) next.prev = fnv1a_64(*previous);

  const std::string temp = data_dir + "/" + kCheckpointTempName;
  // Each step runs only if the one before succeeded, so a failed write or flush leaves the old
  // checkpoint under its name.
  FileResult<> step = write_temp_file(temp, serialize_checkpoint(next));
  if (step) step = flush_file(temp);
  if (step) step = rename_checked(temp, data_dir + "/" + kCheckpointName);
  if (step) step = flush_dir(data_dir);
  if (!step) return error_to_text(step.error());
  return std::nullopt;
}

bool checkpoint_accepts(const std::optional<SaveCheckpoint>& checkpoint, std::string_view candidate) {
  if (!checkpoint) return true;
  const std::uint64_t hash = fnv1a_64(candidate);
  // `cur` can also match the backup: when a save stops between its renames and write_checkpoint,
  // "state.json.bak" may hold the payload that `cur` names.
  if (hash == checkpoint->cur) return true;
  // With `seq` 2 a candidate matching neither hash passes; from 3 on it must match `cur` or
  // `prev`.
  if (checkpoint->seq < 3) return true;
  return checkpoint->prev && *checkpoint->prev == hash;
}

}  // namespace glimmora
