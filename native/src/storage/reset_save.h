// Reset of the saved data: removes the login item, the save files, photos
// and recovery folder from the data folder and the two legacy folders beside
// it, forgets the cached payload, then relaunches the application. Any
// thread.
#pragma once

#include "storage/file_error.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmora {

// Beside the data folder: the folder an earlier version used (migrated from
// at start) and that of an older product (never migrated).
inline constexpr const char* kLegacyDataDirName = "com.glimmora.app";
inline constexpr const char* kOlderProductDirName = "com.vexlo.app";

struct ResetTarget {
  std::string leaf;  // the name shown in a failure text
  std::string path;
};

// The folder that holds `path`, taken from the text alone (nothing on disk
// is looked at); none for "/", a single relative name or a path ending "..".
std::optional<std::string> lexical_parent(const std::string& path);

// The eight entries of the data folder, in removal order.
std::vector<ResetTarget> reset_data_targets(const std::string& data_dir);

// The two legacy folders beside the data folder, or "reset data directory
// has no parent".
TextResult<std::vector<ResetTarget>> reset_sibling_targets(const std::string& data_dir);

// All ten in removal order (the data folder's, then its siblings'), or the
// parent error.
TextResult<std::vector<ResetTarget>> reset_plan(const std::string& data_dir);

using ResetRemover = std::function<FileResult<>(const std::string& path)>;

// "reset could not remove " + leaf + ": " + the error's text.
std::string reset_failure_text(const std::string& leaf, const FileError& error);

// Removes the targets in order and stops at the first failure: its text,
// or none when all were removed.
std::optional<std::string> remove_reset_targets(const std::vector<ResetTarget>& targets, const ResetRemover& remove);

// Removes the login item, which lives outside the data folder (the
// services layer knows where); its failure text, or none.
using LoginItemRemover = std::function<std::optional<std::string>()>;

// Replaces the process; returns only on failure, with the text.
using Relauncher = std::function<std::string()>;

// The whole reset. The login item goes first, so that a failure to remove
// it leaves the save whole; like the legacy folders it is left alone while
// the test override is in force, as it is outside the test folder. On
// success `relaunch` is called with save_lock held and reset_in_progress
// set, and does not return. A removal failure clears the flag and gives its
// text. A relaunch that returns gives its text with the flag left set, so
// the wiped data cannot be saved over by this process.
std::string reset_save(const ResetRemover& remove, const LoginItemRemover& remove_login_item,
                       const Relauncher& relaunch);

}  // namespace glimmora
