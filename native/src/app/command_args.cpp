/*
 * Fetches one named argument from a command's JSON and checks its type. The extractors share
 * find_arg for the lookup and answer either the value with an empty error, or no value with a
 * message naming key and command. An explicit null counts as present, so the typed extractors
 * report a wrong type rather than a missing key.
 */
#include "app/command_args.h"

#include <cmath>

namespace glimmora {

namespace {

std::string prefix(std::string_view command, std::string_view key) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: ";
}

std::string missing(std::string_view command, std::string_view key) {
  return prefix(command, key) + "command " + std::string(command) + " missing required key " + std::string(key);
}

std::string wrong_type(std::string_view command, std::string_view key, const Json& found, std::string_view expected) {
  return prefix(command, key) + "invalid type: " + describe_json_value(found) + ", expected " + std::string(expected);
}

// Arguments that are not an object count as lacking the key. The pointer refers into `args`, so it
// must not outlive them.
const Json* find_arg(const Json& args, std::string_view key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(std::string(key));
  return it == args.end() ? nullptr : &*it;
}

}  // namespace

Extracted<std::string> extract_text_arg(const Json& args, std::string_view command, std::string_view key) {
  const Json* v = find_arg(args, key);
  if (v == nullptr) return {std::nullopt, missing(command, key)};
  if (!v->is_string()) return {std::nullopt, wrong_type(command, key, *v, "a string")};
  return {v->get<std::string>(), {}};
}

Extracted<bool> extract_bool_arg(const Json& args, std::string_view command, std::string_view key) {
  const Json* v = find_arg(args, key);
  if (v == nullptr) return {std::nullopt, missing(command, key)};
  if (!v->is_boolean()) return {std::nullopt, wrong_type(command, key, *v, "a boolean")};
  return {v->get<bool>(), {}};
}

// Checks presence only: null or any other kind comes back as a copy.
Extracted<Json> extract_raw_arg(const Json& args, std::string_view command, std::string_view key) {
  const Json* v = find_arg(args, key);
  if (v == nullptr) return {std::nullopt, missing(command, key)};
  return {*v, {}};
}

Extracted<double> extract_number_arg(const Json& args, std::string_view command, std::string_view key) {
  const Json* v = find_arg(args, key);
  if (v == nullptr) return {std::nullopt, missing(command, key)};
  // Integers pass too, so 3 is answered as 3.0.
  if (!v->is_number()) return {std::nullopt, wrong_type(command, key, *v, "f64")};
  const double d = v->get<double>();
  if (!std::isfinite(d)) {
    return {std::nullopt, prefix(command, key) + "invalid value: a number that is not finite, expected a finite f64"};
  }
  return {d, {}};
}

Extracted<int> extract_index_arg(const Json& args, std::string_view command, std::string_view key, int count) {
  const Json* v = find_arg(args, key);
  if (v == nullptr) return {std::nullopt, missing(command, key)};
  // The bound shown is inclusive: a count of 8 gives "an integer 0..7".
  const std::string expected = "an integer 0.." + std::to_string(count - 1);
  // Signed and unsigned integers both pass, but a floating-point 2.0 is refused, not rounded.
  if (!v->is_number_integer()) return {std::nullopt, wrong_type(command, key, *v, expected)};
  // Unsigned values above the signed range read as negative: out of range
  // either way.
  const auto i = v->get<Json::number_integer_t>();
  // Tested before the cast to int, since narrowing first could turn a huge value into a valid
  // index. With a count of 8, 7 passes and 8 is refused; a count of 0 refuses every integer.
  if (i < 0 || i >= count) {
    return {std::nullopt, prefix(command, key) + "invalid value: " + describe_json_value(*v) + ", expected " + expected};
  }
  return {static_cast<int>(i), {}};
}

}  // namespace glimmora
