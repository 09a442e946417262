// Events to the page: the bridge's emitter is called with the event name and
// the JSON payload as function arguments, so no outside text ever becomes
// script source.
#include "shell/shell_internal.h"

namespace glimmora {

bool shell_emit(AppHandle, std::string_view event, std::string payload_json) {
  return shell_post([name = std::string(event), payload = std::move(payload_json)] {
    WebKitWebView* view = shell_detail::state().main.view;
    if (view == nullptr) return;
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "name", "s", name.c_str());
    g_variant_dict_insert(&args, "payload", "s", payload.c_str());
    static const char kBody[] = "if (typeof window.__glimmoraEmit === 'function') window.__glimmoraEmit(name, payload);";
    webkit_web_view_call_async_javascript_function(view, kBody, -1, g_variant_dict_end(&args), nullptr, nullptr,
                                                   nullptr, nullptr, nullptr);
  });
}

}  // namespace glimmora
