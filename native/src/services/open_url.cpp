// The open_url command: an address the outside-address policy accepts opens
// in the default browser; anything else is refused before any launch.
#include "base/command_bodies.h"
#include "platform/open_location.h"
#include "services/url_policy.h"

namespace glimmora {

void cmd_open_url(const CommandRequest& request, const std::string& url) {
  const std::optional<std::string> address = allowed_external_url(url);
  if (!address) return reply_error(request, "refusing non-https url");
  if (std::optional<std::string> error = open_in_workspace(*address)) return reply_error(request, *error);
  reply_null(request);
}

}  // namespace glimmora
