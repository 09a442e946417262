// Bodies of commands whose modules are not built yet: each answers
// "<command> is not built yet". A module that builds a body removes it here.
#include "base/command_bodies.h"

namespace glimmora {

void reply_not_built(const CommandRequest& request) { reply_error(request, request.name + " is not built yet"); }

}  // namespace glimmora
