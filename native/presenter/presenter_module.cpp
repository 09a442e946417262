// The presenter: a web process extension that gives the app's own page one
// function, glimmoraPresent(meta, ...pixels), which puts rectangles of the
// page's canvas pixels (getImageData arrays) into the island windows over
// the overlay, inside the web process, with no message to the host per
// frame. The host hands over the overlay window and the page origin when
// it loads the extension; a page of any other origin, or a frame that is
// not the main one, gets no function.
//
//   meta      Int32Array of 9 numbers a record: slot, x, y, w, h (the
//             island's place in device px from the overlay's corner; w or h
//             0 hides it), px, py, pw, ph (the part of the island covered)
//   pixels    one Uint8ClampedArray of pw * ph * 4 bytes per record (RGBA),
//             or null for a record that puts nothing
// Answers the number of pixels put (those that differed from what each
// window showed); throws with the reason on arguments it refuses, drawing
// nothing. glimmoraPresent.slots is the number of island slots.
#include "island_surfaces.h"
#include "present_request.h"

#include <webkit2/webkit-web-extension.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using glimmora::presenter::PixelBytes;

std::string& page_origin() {
  static auto* s = new std::string;  // process-wide, never destroyed
  return *s;
}

void say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// The pixels of one record; false for a value that is neither a
// Uint8ClampedArray nor null or undefined.
bool pixel_bytes(JSCValue* v, PixelBytes& out) {
  out = PixelBytes{};
  if (jsc_value_is_null(v) || jsc_value_is_undefined(v)) return true;
  if (!jsc_value_is_typed_array(v) || jsc_value_typed_array_get_type(v) != JSC_TYPED_ARRAY_UINT8_CLAMPED) return false;
  gsize n = 0;
  out.bytes = static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(v, &n));
  out.length = n;
  out.present = true;
  return true;
}

double present(GPtrArray* args, gpointer) {
  JSCContext* ctx = jsc_context_get_current();
  const auto refuse = [ctx](const std::string& why) {
    jsc_context_throw(ctx, why.c_str());
    return 0.0;
  };
  if (args->len < 1) return refuse("present: no records");
  auto* meta = static_cast<JSCValue*>(args->pdata[0]);
  if (!jsc_value_is_typed_array(meta) || jsc_value_typed_array_get_type(meta) != JSC_TYPED_ARRAY_INT32) {
    return refuse("present: the records must be an Int32Array");
  }
  gsize count = 0;
  const auto* fields = static_cast<const std::int32_t*>(jsc_value_typed_array_get_data(meta, &count));
  std::vector<PixelBytes> pixels;
  pixels.reserve(args->len - 1);
  for (guint i = 1; i < args->len; i++) {
    PixelBytes b;
    if (!pixel_bytes(static_cast<JSCValue*>(args->pdata[i]), b)) {
      return refuse("present: pixels must be a Uint8ClampedArray or null");
    }
    pixels.push_back(b);
  }
  auto read = glimmora::presenter::read_puts({fields, count}, pixels, glimmora::presenter::surfaces_places());
  if (auto* why = std::get_if<std::string>(&read)) return refuse(*why);
  return static_cast<double>(glimmora::presenter::surfaces_apply(std::get<0>(read)));
}

bool on_app_origin(WebKitFrame* frame) {
  const char* uri = webkit_frame_get_uri(frame);
  const std::string prefix = page_origin() + "/";
  return uri != nullptr && !page_origin().empty() && std::strncmp(uri, prefix.c_str(), prefix.size()) == 0;
}

void on_window_object_cleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame, gpointer) {
  if (!webkit_frame_is_main_frame(frame) || !on_app_origin(frame)) return;
  JSCContext* ctx = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* fn = jsc_value_new_function_variadic(ctx, "glimmoraPresent", G_CALLBACK(present), nullptr, nullptr,
                                                 G_TYPE_DOUBLE);
  JSCValue* slots = jsc_value_new_number(ctx, glimmora::presenter::kSlots);
  jsc_value_object_set_property(fn, "slots", slots);
  JSCValue* global = jsc_context_get_global_object(ctx);
  jsc_value_object_define_property_data(global, "glimmoraPresent", JSC_VALUE_PROPERTY_CONFIGURABLE, fn);
  g_object_unref(global);
  g_object_unref(slots);
  g_object_unref(fn);
  g_object_unref(ctx);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension*,
                                                                                const GVariant* data) {
  guint64 overlay = 0;
  const gchar* origin = nullptr;
  if (data == nullptr || !g_variant_is_of_type(const_cast<GVariant*>(data), G_VARIANT_TYPE("(ts)"))) {
    say("glimmora: the presenter was loaded without its overlay: the game draws in its one window");
    return;
  }
  g_variant_get(const_cast<GVariant*>(data), "(t&s)", &overlay, &origin);
  if (overlay == 0 || overlay > 0xffffffffu) {
    say("glimmora: the presenter has no overlay window: the game draws in its one window");
    return;
  }
  const std::string why = glimmora::presenter::surfaces_open(static_cast<std::uint32_t>(overlay));
  if (!why.empty()) {
    say("glimmora: no presenter (" + why + "): the game draws in its one window");
    return;
  }
  page_origin() = origin;
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_object_cleared),
                   nullptr);
}
