// place_island: the page moves one of its islands, in the same page px as
// its clickable rectangles. The island table lives on the main thread, which
// answers.
#include "base/command_bodies.h"
#include "overlay/click_state.h"
#include "platform/overlay_window_posts.h"

namespace glimmora {

void cmd_place_island(const CommandRequest& request, int slot, double x, double y, double w, double h) {
  const bool posted = post_island_placement({slot, x, y, w, h}, stored_page_scale(),
                                            [request](std::optional<std::string> error) {
                                              if (error) {
                                                reply_error(request, *error);
                                              } else {
                                                reply_null(request);
                                              }
                                            });
  if (!posted) reply_error(request, "not delivered");
}

}  // namespace glimmora
