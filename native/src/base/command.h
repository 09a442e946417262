// One page command in flight: its name, its argument object and the channel
// that answers it exactly once.
#pragma once

#include "base/json.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glimmora {

struct CommandReply {
  // Set by the shell: carries the answer back to the page. May be called
  // from any thread. `ok` false means `json` is the failure value.
  std::function<void(bool ok, std::string json)> deliver;
  std::atomic<bool> answered{false};
};

struct CommandRequest {
  std::string name;
  Json args;  // the argument object (anything else reads as "no arguments")
  std::shared_ptr<CommandReply> reply;
};

// Each answers once; later calls on the same request do nothing. Any thread.
void reply_json(const CommandRequest& request, std::string json_text);
void reply_null(const CommandRequest& request);
void reply_string(const CommandRequest& request, std::string_view text);  // success: a JSON string
void reply_error(const CommandRequest& request, std::string_view text);   // failure: a JSON string

}  // namespace glimmora
