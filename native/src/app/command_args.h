// Taking one named argument out of a command's argument object. A failure is
// the error text the page receives; the command's body does not run.
#pragma once

#include "base/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glimmora {

template <class T>
struct Extracted {
  std::optional<T> value;
  std::string error;  // set when value is empty
};

Extracted<std::string> extract_text_arg(const Json& args, std::string_view command, std::string_view key);
Extracted<bool> extract_bool_arg(const Json& args, std::string_view command, std::string_view key);
Extracted<Json> extract_raw_arg(const Json& args, std::string_view command, std::string_view key);
// A finite number.
Extracted<double> extract_number_arg(const Json& args, std::string_view command, std::string_view key);
// A whole number from 0 to count - 1, written as an integer.
Extracted<int> extract_index_arg(const Json& args, std::string_view command, std::string_view key, int count);

}  // namespace glimmora
