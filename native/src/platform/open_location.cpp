// Default-application launching with GIO.
#include "platform/open_location.h"

#include "base/json.h"

#include <gio/gio.h>

namespace glimmora {

namespace {

// An empty target would become the working folder itself; the caller rules that out first.
std::string absolute_path(std::string_view target) {
  std::string path(target);
  if (!path.empty() && path.front() == '/') return path;
  gchar* cwd = g_get_current_dir();
  std::string joined = std::string(cwd) + "/" + path;
  g_free(cwd);
  return joined;
}

}  // namespace

std::optional<std::string> workspace_uri_for(std::string_view target, std::string* error) {
  // Tested first, because the C functions below stop at a NUL and would judge only the text before
  // it.
  if (target.find('\0') != std::string_view::npos) {
    *error = "bad target";
    return std::nullopt;
  }
  if (!is_valid_utf8(target)) {
    *error = "string alloc failed";
    return std::nullopt;
  }
  const std::string text(target);
  // The prefix alone decides: a relative folder named "httpdocs" is checked as a URI and refused
  // for want of a scheme, while "./httpdocs" is taken as a path.
  if (target.starts_with("http")) {
    if (g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr)) return text;
    *error = "url alloc failed";
    return std::nullopt;
  }
  if (!target.empty()) {
    if (gchar* uri = g_filename_to_uri(absolute_path(target).c_str(), nullptr, nullptr)) {
      std::string result = uri;
      g_free(uri);
      return result;
    }
  }
  *error = "url alloc failed";
  return std::nullopt;
}

std::optional<std::string> open_in_workspace(std::string_view target) {
  std::string error;
  std::optional<std::string> uri = workspace_uri_for(target, &error);
  if (!uri) return error;
  GError* launch_error = nullptr;
  if (g_app_info_launch_default_for_uri(uri->c_str(), nullptr, &launch_error)) return std::nullopt;
  // GIO answers "not supported" when no application is registered for the
  // URI's scheme or content type.
  const bool no_handler = g_error_matches(launch_error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED);
  // The clear frees the error, so the reason had to be read before it.
  g_clear_error(&launch_error);
  return std::string(no_handler ? "workspace unavailable" : "openURL refused");
}

}  // namespace glimmora
