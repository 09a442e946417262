#include "island_surfaces.h"

#include "pixel_store.h"

#include <glib-unix.h>
#include <glib.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace glimmora::presenter {

namespace {

struct Surface {
  xcb_window_t window = 0;
  IslandPlace place;          // where it is; hidden when not shown
  bool mapped = false;
  xcb_shm_seg_t segment = 0;  // the image: place.w x place.h pixels, rows of place.w
  std::uint32_t* pixels = nullptr;
  std::size_t capacity = 0;   // pixels the segment holds
  bool from_fd = false;       // mapped from a memory file (else a System V segment)
  int reading = 0;            // puts of the image the server has not finished
};

struct Presenter {
  xcb_connection_t* conn = nullptr;
  xcb_window_t overlay = 0;
  xcb_visualid_t visual = 0;
  xcb_colormap_t colormap = 0;
  xcb_gcontext_t gc = 0;
  std::array<Surface, kSlots> slots;
  std::array<IslandPlace, kSlots> places;
  std::uint8_t completion_event = 0;  // the shared-memory extension's "put done"
  bool attach_fd = false;             // the server takes images as file descriptors (MIT-SHM 1.2)
  int errors_told = 0;
};

Presenter& presenter() {
  static auto* p = new Presenter;  // process-wide, never destroyed
  return *p;
}

// Round trip: every request sent so far, image reads included, is done.
void sync(Presenter& p) {
  free(xcb_get_input_focus_reply(p.conn, xcb_get_input_focus(p.conn), nullptr));
  for (Surface& s : p.slots) s.reading = 0;
}

// The server reads an image after the request has gone; it says when it is
// done, so the image is written again only then.
void put_image(Presenter& p, Surface& s, int x0, int y0, int x1, int y1) {
  xcb_shm_put_image(p.conn, s.window, p.gc, static_cast<std::uint16_t>(s.place.w), static_cast<std::uint16_t>(s.place.h),
                    static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(x1 - x0),
                    static_cast<std::uint16_t>(y1 - y0), static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), 32,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 1, s.segment, 0);
  s.reading++;
}

// A window whose picture was lost (the overlay mapped again after a
// compositing manager came back) gets it again from its image.
void on_expose(Presenter& p, const xcb_expose_event_t* e) {
  for (Surface& s : p.slots) {
    if (s.window != e->window || !s.mapped || s.pixels == nullptr) continue;
    const int x1 = std::min<int>(e->x + e->width, s.place.w);
    const int y1 = std::min<int>(e->y + e->height, s.place.h);
    if (x1 > e->x && y1 > e->y) put_image(p, s, e->x, e->y, x1, y1);
  }
}

void drain_events(Presenter& p) {
  bool put = false;
  while (xcb_generic_event_t* ev = xcb_poll_for_event(p.conn)) {
    const int type = ev->response_type & 0x7f;
    if (type == 0) {
      const auto* err = reinterpret_cast<const xcb_generic_error_t*>(ev);
      if (p.errors_told < 5) {
        p.errors_told++;
        std::fprintf(stderr, "glimmora presenter: X error %d (request %d.%d)\n", err->error_code, err->major_code,
                     err->minor_code);
      }
    } else if (type == XCB_EXPOSE) {
      on_expose(p, reinterpret_cast<const xcb_expose_event_t*>(ev));
      put = true;
    } else if (p.completion_event != 0 && type == p.completion_event) {
      const auto* done = reinterpret_cast<const xcb_shm_completion_event_t*>(ev);
      for (Surface& s : p.slots) {
        if (s.segment == done->shmseg && s.reading > 0) s.reading--;
      }
    }
    free(ev);
  }
  if (put) xcb_flush(p.conn);
}

gboolean on_readable(gint, GIOCondition, gpointer) {
  Presenter& p = presenter();
  if (xcb_connection_has_error(p.conn)) return G_SOURCE_REMOVE;
  drain_events(p);
  return G_SOURCE_CONTINUE;
}

// Gives the image back with no round trip: the server keeps its own
// mapping until it has handled the detach, after any put still reading it.
void free_image(Presenter& p, Surface& s) {
  if (s.pixels == nullptr) return;
  xcb_shm_detach(p.conn, s.segment);
  if (s.from_fd) {
    munmap(s.pixels, s.capacity * 4);
  } else {
    shmdt(s.pixels);
  }
  s.pixels = nullptr;
  s.capacity = 0;
  s.reading = 0;  // completions of the old segment no longer count
}

// A memory file of `bytes`, mapped, handed to the server with the attach
// request (xcb closes the descriptor once it is sent): no round trip, and
// nothing is left behind if the process ends. Its pages are made at once:
// left to be made where each side first touches them, a grown island's
// first put took 20 ms in the store here and 27-51 ms in the X server's
// read (one fault a page), against about 2 ms to make them all.
void* attach_memory_file(Presenter& p, Surface& s, std::size_t bytes) {
  const int fd = memfd_create("glimmora-island", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  void* mem = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                  ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0)
                  : MAP_FAILED;
  if (mem == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  s.segment = xcb_generate_id(p.conn);
  xcb_shm_attach_fd(p.conn, s.segment, fd, 0);
  return mem;
}

// A System V segment for a server without descriptor passing: it is marked
// for removal once the server has attached it (a round trip).
void* attach_segment(Presenter& p, Surface& s, std::size_t bytes) {
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* mem = shmat(id, nullptr, 0);
  if (mem == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  s.segment = xcb_generate_id(p.conn);
  xcb_shm_attach(p.conn, s.segment, static_cast<std::uint32_t>(id), 0);
  sync(p);
  shmctl(id, IPC_RMID, nullptr);  // freed once both sides have let go
  return mem;
}

// An image of at least `need` pixels; a much larger one than needed is
// given back. False when no shared memory could be had.
bool fit_image(Presenter& p, Surface& s, std::size_t need) {
  if (s.pixels != nullptr && s.capacity >= need && (s.capacity <= 4 * need || s.capacity <= (1u << 18))) return true;
  free_image(p, s);
  const std::size_t capacity = std::max<std::size_t>(need + need / 4, 4096);
  void* mem = p.attach_fd ? attach_memory_file(p, s, capacity * 4) : nullptr;
  s.from_fd = mem != nullptr;
  if (mem == nullptr) mem = attach_segment(p, s, capacity * 4);
  if (mem == nullptr) return false;
  s.pixels = static_cast<std::uint32_t*>(mem);
  s.capacity = capacity;
  return true;
}

void create_window(Presenter& p, Surface& s, const IslandPlace& at) {
  s.window = xcb_generate_id(p.conn);
  const std::uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
  const std::uint32_t values[] = {0, 0, XCB_EVENT_MASK_EXPOSURE, p.colormap};
  xcb_create_window(p.conn, 32, s.window, p.overlay, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y),
                    static_cast<std::uint16_t>(at.w), static_cast<std::uint16_t>(at.h), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, p.visual, mask, values);
  // Presses go through it to the overlay (or past it) as if it were not there.
  xcb_shape_rectangles(p.conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, s.window, 0, 0, 0,
                       nullptr);
  if (p.gc == 0) {
    p.gc = xcb_generate_id(p.conn);
    const std::uint32_t no_exposures[] = {0};
    xcb_create_gc(p.conn, p.gc, s.window, XCB_GC_GRAPHICS_EXPOSURES, no_exposures);
  }
  s.place = at;
}

void place_window(Presenter& p, Surface& s, const IslandPlace& at) {
  if (s.window == 0) {
    create_window(p, s, at);
    return;
  }
  const std::uint32_t values[] = {static_cast<std::uint32_t>(at.x), static_cast<std::uint32_t>(at.y),
                                  static_cast<std::uint32_t>(at.w), static_cast<std::uint32_t>(at.h)};
  xcb_configure_window(p.conn, s.window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  s.place = at;
}

}  // namespace

std::string surfaces_open(std::uint32_t overlay) {
  Presenter& p = presenter();
  if (p.conn != nullptr) return {};
  xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn)) {
    xcb_disconnect(conn);
    return "no X display";
  }
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(conn, &xcb_shm_id);
  if (shm == nullptr || !shm->present) {
    xcb_disconnect(conn);
    return "the X server has no MIT-SHM";
  }
  xcb_get_geometry_reply_t* geo = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, overlay), nullptr);
  xcb_get_window_attributes_reply_t* attrs =
      xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, overlay), nullptr);
  const bool argb = geo != nullptr && attrs != nullptr && geo->depth == 32;
  if (argb) {
    p.visual = attrs->visual;
    p.colormap = attrs->colormap;
  }
  free(geo);
  free(attrs);
  if (!argb) {
    xcb_disconnect(conn);
    return "the overlay is not a 32-bit window";
  }
  xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(conn, xcb_shm_query_version(conn), nullptr);
  p.attach_fd = version != nullptr && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
  free(version);
  p.conn = conn;
  p.overlay = overlay;
  p.completion_event = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
  g_unix_fd_add(xcb_get_file_descriptor(conn), G_IO_IN, on_readable, nullptr);
  return {};
}

const std::array<IslandPlace, kSlots>& surfaces_places() { return presenter().places; }

long surfaces_apply(const std::vector<IslandPut>& puts) {
  Presenter& p = presenter();
  if (p.conn == nullptr || xcb_connection_has_error(p.conn)) return 0;
  drain_events(p);
  // The images are written below: the server must be done reading them
  // (most often it said so long ago).
  bool reading = false;
  for (const IslandPut& put : puts) reading = reading || p.slots[static_cast<std::size_t>(put.slot)].reading > 0;
  if (reading) sync(p);
  // Only a change of places is held together; pixels alone are put as they come.
  bool hold = false;
  for (const IslandPut& put : puts) hold = hold || put.moved;
  if (hold) xcb_grab_server(p.conn);

  long pixels = 0;
  // Shown islands first, hidden ones last: nothing goes before what takes
  // its place is there.
  for (int pass = 0; pass < 2; pass++) {
    for (const IslandPut& put : puts) {
      Surface& s = p.slots[static_cast<std::size_t>(put.slot)];
      const bool show = put.place.shown();
      if (show != (pass == 0)) continue;
      if (!show) {
        if (s.mapped) xcb_unmap_window(p.conn, s.window);
        s.mapped = false;
        s.place = IslandPlace{};
        p.places[static_cast<std::size_t>(put.slot)] = IslandPlace{};
        continue;
      }
      if (put.moved) {
        const std::size_t need = static_cast<std::size_t>(put.place.w) * static_cast<std::size_t>(put.place.h);
        if (!fit_image(p, s, need)) continue;
        place_window(p, s, put.place);
        p.places[static_cast<std::size_t>(put.slot)] = put.place;
        // A window is given its picture once mapped: an unmapped one keeps none.
        if (!s.mapped) xcb_map_window(p.conn, s.window);
        s.mapped = true;
      }
      if (put.rgba == nullptr || s.pixels == nullptr) continue;
      const ChangedBox box =
          store_pixels(put.rgba, put.pw, put.ph, s.pixels, s.place.w, put.px, put.py, put.moved);
      if (box.empty()) continue;
      put_image(p, s, box.x0, box.y0, box.x1, box.y1);
      pixels += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
    }
  }
  if (hold) xcb_ungrab_server(p.conn);
  xcb_flush(p.conn);
  return pixels;
}

}  // namespace glimmora::presenter
