// Bodies of commands whose modules are not built yet: each answers
// "<command> is not built yet". A module that builds a body removes it here.
#include "lib/command_bodies.h"

namespace glimmora {

void reply_not_built(const CommandRequest& request) { reply_error(request, request.name + " is not built yet"); }

void cmd_set_clickable(const CommandRequest& request, const Json&) { reply_not_built(request); }
void cmd_set_dragging(const CommandRequest& request, bool) { reply_not_built(request); }

}  // namespace glimmora
