// The check_update command: its steps, and the body that runs them on a
// worker and answers the page.
#include "services/update_check.h"

#include "base/command_bodies.h"
#include "services/https_agent.h"
#include "services/network_task.h"
#include "services/release_version.h"
#include "services/url_policy.h"

namespace glimmora {

UpdateAnswer check_update(const HttpsFetch& fetch, const std::string& url) {
  const std::optional<std::string> address = allowed_external_url(url);
  if (!address) return {false, kUpdateRefused};
  // Requests the address the rule gave back, not the page's own text.
  const std::optional<std::string> body = fetch(*address, kVersionFileCap);
  if (!body) return {false, kUpdateFetchFailed};
  // A view into `body`, which is why the accepted version is copied into the answer below.
  const std::string_view version = trim_unicode_whitespace(*body);
  // The longest text the version rule accepts is three ten-digit parts and two dots, exactly 32
  // bytes.
  if (version.empty() || version.size() > kVersionTextMaxBytes || !parse_release_version(version))
    return {false, kUpdateBadPayload};
  return {true, std::string(version)};
}

void cmd_check_update(const CommandRequest& request, const std::string& url) {
  // Captures copies, because the task can run after this function has returned; the reply is then
  // sent from the worker.
  run_network_task([request, url] {
    const UpdateAnswer answer =
        check_update([](const std::string& address, std::size_t cap) { return https_get_bounded(address, cap); }, url);
    if (answer.ok)
      reply_string(request, answer.text);
    else
      reply_error(request, answer.text);
  });
}

}  // namespace glimmora
