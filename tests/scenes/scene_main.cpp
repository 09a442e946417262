// The scene runner: the real native side with the real page plus one script
// that plays a stand-in scene through the page's own frame loop, for the
// whole-tree bench and the pixel checks. `scene_name` answers the scene
// chosen with $GLIMMORA_SCENE and first spreads the window over the whole
// screen (the size the overlay runs at); every other command goes to the real
// dispatcher, except get_weather when $GLIMMORA_SCENE_WEATHER holds a weather
// code: the test's own weather, so no request leaves the machine.
#include "base/command.h"
#include "app/dispatcher.h"
#include "app/run_app.h"
#include "config/app_config.h"
#include "shell/shell_internal.h"

#include <cstdlib>
#include <string>

namespace {

void cover_screen() {
  glimmora::shell_detail::ShellWindow* w = glimmora::shell_find_window(glimmora::config::kMainWindowLabel);
  if (w == nullptr) return;
  GdkWindow* root = gdk_screen_get_root_window(gtk_window_get_screen(w->window));
  const int width = gdk_window_get_width(root);
  const int height = gdk_window_get_height(root);
  gtk_window_set_resizable(w->window, TRUE);
  gtk_widget_set_size_request(GTK_WIDGET(w->view), width, height);
  gtk_window_move(w->window, 0, 0);
  gtk_window_resize(w->window, width, height);
}

bool scene_dispatch(const glimmora::CommandRequest& request) {
  if (request.name == "scene_name") {
    const char* v = std::getenv("GLIMMORA_SCENE");
    const std::string name = v ? v : "";
    glimmora::shell_post([request, name] {
      cover_screen();
      glimmora::reply_string(request, name);
    });
    return true;
  }
  const char* weather = std::getenv("GLIMMORA_SCENE_WEATHER");
  if (request.name == "get_weather" && weather != nullptr && *weather != '\0') {
    const std::string code = weather;
    if (code.find_first_not_of("0123456789") == std::string::npos && code.size() <= 3) {
      glimmora::shell_post([request, code] { glimmora::reply_json(request, code); });
      return true;
    }
  }
  return glimmora::dispatch_ipc_command(request);
}

}  // namespace

int main(int argc, char** argv) { glimmora::run_app_with_handler(argc, argv, scene_dispatch); }
