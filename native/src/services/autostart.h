// Turning the login item on and off: the autostart entry is written whole
// through the safe file layer or removed. Holds no state; any thread.
#pragma once

#include "storage/file_error.h"

#include <functional>
#include <optional>
#include <string>

namespace glimmora {

// The answer when no program stands where the running one was started from
// (it was removed, or replaced by something that is not a program).
inline constexpr const char* kProgramGoneText = "autostart program is no longer on disk";

// The absolute path of the running executable: after it was replaced on disk,
// the program that stands at its path now. The platform's error text, or
// kProgramGoneText.
TextResult<std::string> running_executable_path();

// Enabling takes the executable path and composes the entry (a refusal of
// either makes and writes nothing), ensures `folder` as a real directory
// (created when missing; a link is refused) and writes the entry through a
// temporary sibling and one rename. Disabling removes the entry (a link
// itself, never its target); an absent entry is fine and the folder is not
// touched. The error text on failure.
std::optional<std::string> apply_autostart(const std::string& folder, bool enable,
                                           const std::function<TextResult<std::string>()>& executable);

// Removes the entry from `folder` as disabling does: an absent entry is
// fine, a regular file or a link (the link itself) goes, anything else is
// refused and left alone.
FileResult<> remove_autostart_entry(const std::string& folder);

// This user's autostart folder, from the environment (XDG_CONFIG_HOME,
// HOME), or the refusal text of autostart_folder.
TextResult<std::string> user_autostart_folder();

// apply_autostart for this user's folder and this executable.
std::optional<std::string> set_autostart(bool enable);

}  // namespace glimmora
