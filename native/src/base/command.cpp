/*
 * Funnels every kind of reply into one delivery. The first reply to a request wins, even between
 * threads, and later ones are dropped silently.
 */
#include "base/command.h"

namespace glimmora {

namespace {

void deliver_once(const CommandRequest& request, bool ok, std::string json) {
  // exchange tests and sets the flag in one step, so two threads cannot both find it false.
  if (!request.reply || request.reply->answered.exchange(true)) return;
  if (request.reply->deliver) request.reply->deliver(ok, std::move(json));
}

}  // namespace

void reply_json(const CommandRequest& request, std::string json_text) {
  deliver_once(request, true, std::move(json_text));
}

void reply_null(const CommandRequest& request) { deliver_once(request, true, "null"); }

void reply_string(const CommandRequest& request, std::string_view text) {
  deliver_once(request, true, json_quote(text));
}

void reply_error(const CommandRequest& request, std::string_view text) {
  deliver_once(request, false, json_quote(text));
}

}  // namespace glimmora
