// Build-time generator: the application icon at one size, for the icon theme
// folders an installed desktop program ships. Pixel art: enlarged as blocks
// (nearest), made smaller by averaging, so no line of it drops out.
// usage: scale_icon SOURCE.png SIZE OUT.png
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: scale_icon SOURCE.png SIZE OUT.png\n");
    return 2;
  }
  const long size = std::strtol(argv[2], nullptr, 10);
  if (size < 8 || size > 1024) {
    std::fprintf(stderr, "scale_icon: size %s is not between 8 and 1024\n", argv[2]);
    return 2;
  }
  GError* error = nullptr;
  GdkPixbuf* source = gdk_pixbuf_new_from_file(argv[1], &error);
  if (source == nullptr) {
    std::fprintf(stderr, "scale_icon: %s: %s\n", argv[1], error ? error->message : "unreadable");
    return 1;
  }
  const int side = static_cast<int>(size);
  GdkPixbuf* scaled = gdk_pixbuf_scale_simple(
      source, side, side, side >= gdk_pixbuf_get_width(source) ? GDK_INTERP_NEAREST : GDK_INTERP_HYPER);
  if (scaled == nullptr || !gdk_pixbuf_save(scaled, argv[3], "png", &error, nullptr)) {
    std::fprintf(stderr, "scale_icon: %s: %s\n", argv[3], error ? error->message : "cannot scale");
    return 1;
  }
  g_object_unref(scaled);
  g_object_unref(source);
  return 0;
}
