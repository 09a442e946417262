// Serves the page from the embedded table on the app:// scheme. Only the
// app's own host is served; unknown paths answer 404.
#include "config/app_config.h"
#include "shell/shell_internal.h"

#include <cstring>

namespace glimmora::shell_detail {

namespace {

// Answers with an empty body of length 0, so the request still finishes and the page's load does
// not hang.
void finish_status(WebKitURISchemeRequest* request, int status, const char* reason) {
  GInputStream* empty = g_memory_input_stream_new();
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(empty, 0);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
  webkit_uri_scheme_response_set_content_type(response, "text/plain");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(empty);
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const std::string prefix = std::string(config::kPageOrigin) + "/";
  if (uri == nullptr || std::strncmp(uri, prefix.c_str(), prefix.size()) != 0) {
    finish_status(request, 404, "Not Found");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A null path, a path not in the table and a file that fails to unpack all leave bytes empty and
  // share the 404 below; past that check path is not null.
  const EmbeddedFile* file = path ? find_embedded_file(state().context.page_files, path) : nullptr;
  std::optional<std::string> bytes = file ? unpack_embedded_file(*file) : std::nullopt;
  if (!bytes) {
    finish_status(request, 404, "Not Found");
    return;
  }
  const std::string type = mime_type_for_path(path);
  const gsize size = bytes->size();
  // g_bytes_new copies the data, since WebKit may read the stream after this function has returned
  // and its local bytes are gone.
  GBytes* body = g_bytes_new(bytes->data(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

}  // namespace

// Registration belongs to this one context, so it has to come before a view of that context loads
// the page. Secure makes WebKit treat the page like one served over https; local keeps pages of
// non-local schemes from linking to or reading it.
void install_page_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, config::kPageScheme, serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, config::kPageScheme);
  webkit_security_manager_register_uri_scheme_as_local(security, config::kPageScheme);
}

}  // namespace glimmora::shell_detail
