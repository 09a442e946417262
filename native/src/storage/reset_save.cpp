// The reset: the removal plan, the walk and the relaunch.
#include "storage/reset_save.h"

#include "storage/data_dir.h"
#include "storage/safe_files.h"
#include "storage/save_store.h"

namespace glimmora {

// Erases the saved data and then relaunches. The in-progress flag is raised, save_lock is taken,
// and the targets are removed one by one up to the first failure; only a complete wipe leads on to
// clearing the cache and relaunching. Removal, login item and relaunch are functions passed in by
// the caller. Nothing is rolled back, so a failure part way leaves the earlier targets gone.
std::optional<std::string> lexical_parent(const std::string& path) {
  std::optional<PathLeaf> split = split_leaf(path);
  if (!split || split->prefix.empty()) return std::nullopt;
  std::string parent = split->prefix;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  // "/a/b" gives "/a", "/a" gives "/", and "/a//b" gives "/a" because the loop drops the doubled
  // separator.
  return parent;
}

std::vector<ResetTarget> reset_data_targets(const std::string& data_dir) {
  std::vector<ResetTarget> targets;
  // The data folder itself is not a target, so it stays, along with any entry not named here.
  for (const char* leaf : {"state.json", "state.json.bak", "state.json.tmp", "state.json.bak.tmp", "state.chk",
                           "state.chk.tmp", "photos", "recovery"}) {
    targets.push_back({leaf, data_dir + "/" + leaf});
  }
  return targets;
}

TextResult<std::vector<ResetTarget>> reset_sibling_targets(const std::string& data_dir) {
  std::optional<std::string> parent = lexical_parent(data_dir);
  if (!parent) return TextResult<std::vector<ResetTarget>>::failure("reset data directory has no parent");
  // A parent of "/" already ends in its separator, so "/data" leads to "/com.glimmora.app" with a
  // single slash.
  const std::string prefix = *parent == "/" ? "/" : *parent + "/";
  return std::vector<ResetTarget>{{kLegacyDataDirName, prefix + kLegacyDataDirName},
                                  {kOlderProductDirName, prefix + kOlderProductDirName}};
}

// wipe builds the two lists separately, since it skips the siblings under the test override; a
// change of order must be made in both places.
TextResult<std::vector<ResetTarget>> reset_plan(const std::string& data_dir) {
  TextResult<std::vector<ResetTarget>> siblings = reset_sibling_targets(data_dir);
  if (!siblings) return siblings;
  std::vector<ResetTarget> plan = reset_data_targets(data_dir);
  plan.insert(plan.end(), siblings.value().begin(), siblings.value().end());
  return plan;
}

std::string reset_failure_text(const std::string& leaf, const FileError& error) {
  return "reset could not remove " + leaf + ": " + error_to_text(error);
}

std::optional<std::string> remove_reset_targets(const std::vector<ResetTarget>& targets, const ResetRemover& remove) {
  for (const ResetTarget& target : targets) {
    // The remover has to report an absent target as success, or the first missing file would end
    // the reset.
    FileResult<> removed = remove(target.path);
    if (!removed) return reset_failure_text(target.leaf, removed.error());
  }
  return std::nullopt;
}

namespace {

// Everything between taking the lock and the relaunch; the failure text.
std::optional<std::string> wipe(const ResetRemover& remove, const LoginItemRemover& remove_login_item) {
  TextResult<std::string> resolved = resolve_data_dir();
  if (!resolved) return resolved.error();
  const bool under_override = test_data_dir_override().has_value();
  if (!under_override) {
    if (auto failed = remove_login_item()) return failed;
  }
  if (auto failed = remove_reset_targets(reset_data_targets(resolved.value()), remove)) return failed;
  if (!under_override) {
    TextResult<std::vector<ResetTarget>> siblings = reset_sibling_targets(resolved.value());
    if (!siblings) return siblings.error();
    if (auto failed = remove_reset_targets(siblings.value(), remove)) return failed;
  }
  return std::nullopt;
}

}  // namespace

std::string reset_save(const ResetRemover& remove, const LoginItemRemover& remove_login_item,
                       const Relauncher& relaunch) {
  // The flag goes up before the wait for the lock: a save that gets the
  // lock from now on writes nothing.
  reset_in_progress().store(true);
  std::unique_lock hold(save_lock());
  if (std::optional<std::string> failed = wipe(remove, remove_login_item)) {
    // Lowered while the lock is still held, so the next thread to take the lock sees the flag
    // down.
    reset_in_progress().store(false);
    return *failed;
  }
  save_cache_clear();
  return relaunch();
}

}  // namespace glimmora
