// Texts and a parser that only the save suite builds: the operating-system
// failure message form, the failure messages of a registry-based login item
// (a platform this program does not run on), and the save watermark kept as
// UTF-16 code units. Pure functions.
#pragma once

#include "storage/file_error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glimmora {

// operation + " failed (" + code + ")".
std::string os_failure_message(std::string_view operation, int code);

// "autostart registry key open failed (" + code + ")".
std::string registry_key_open_message(int code);

// os_failure_message("autostart registry value delete", code).
std::string registry_value_delete_message(int code);

// The number before the first unit 0 (all units when there is none): UTF-16,
// white space trimmed, an optional "+" and digits, no overflow. Else
// "save registry watermark is not valid UTF-16", "... is empty" or "... is
// not a valid sequence".
TextResult<std::uint64_t> parse_save_watermark(std::u16string_view units);

}  // namespace glimmora
