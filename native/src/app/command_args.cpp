#include "app/command_args.h"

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

Extracted<Json> extract_raw_arg(const Json& args, std::string_view command, std::string_view key) {
  const Json* v = find_arg(args, key);
  if (v == nullptr) return {std::nullopt, missing(command, key)};
  return {*v, {}};
}

}  // namespace glimmora
