// The page bridge. A user script, injected at document start into the top
// frame only, defines the global `glimmoraBridge` with
//   invoke(cmd, args) -> Promise   and   listen(event, handler) -> Promise.
// Commands travel as one JSON text through a script-message handler with
// reply; the answer is {"ok":true,"value":V} or {"ok":false,"err":E}.
#include "shell/command_queue.h"
#include "shell/shell_internal.h"

#include <memory>

namespace glimmora::shell_detail {

namespace {

// The same name stands in the script as messageHandlers.glimmora and in the signal detail in
// install_page_bridge. Change all three together, or invoke rejects with 'bridge unavailable' or
// messages reach no handler.
constexpr const char* kHandlerName = "glimmora";

// listen wraps each handler in its own entry, so one function registered twice is called twice and
// each returned remover takes away only its own. emit walks a copy of the set, so a handler may
// remove entries during the walk, and rethrows a handler's error from a timer so that the
// remaining ones still run.
constexpr const char* kBridgeScript = R"JS((() => {
  'use strict';
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.glimmora;
  const listeners = new Map();
  const text = (e) => String((e && e.message) || e);
  const invoke = (cmd, args) => {
    let message;
    try {
      message = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    } catch (e) {
      return Promise.reject(text(e));
    }
    if (!channel) return Promise.reject('bridge unavailable');
    return channel.postMessage(message).then((reply) => {
      const answer = JSON.parse(reply);
      if (answer.ok) return answer.value;
      throw answer.err;
    }, (e) => { throw text(e); });
  };
  const listen = (event, handler) => {
    if (typeof handler !== 'function') return Promise.reject('handler is not a function');
    const name = String(event);
    let set = listeners.get(name);
    if (!set) { set = new Set(); listeners.set(name, set); }
    const entry = (ev) => handler(ev);
    set.add(entry);
    return Promise.resolve(() => { set.delete(entry); });
  };
  // Called by the native side with the event name and the payload's JSON
  // text as arguments (data, never script source).
  const emit = (name, payloadText) => {
    const set = listeners.get(String(name));
    if (!set) return;
    let payload;
    try { payload = JSON.parse(payloadText); } catch (_) { return; }
    for (const fn of Array.from(set)) {
      try { fn({ event: String(name), payload }); } catch (e) { setTimeout(() => { throw e; }, 0); }
    }
  };
  const fixed = { enumerable: false, configurable: false, writable: false };
  Object.defineProperty(window, 'glimmoraBridge', Object.assign({ value: Object.freeze({ invoke, listen }) }, fixed));
  Object.defineProperty(window, '__glimmoraEmit', Object.assign({ value: emit }, fixed));
})();
)JS";

// Holds the WebKit reply object until the answer is sent on the main thread.
struct PendingReply {
  // Both pointers are references taken in make_reply and given back in send_reply.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
};

// json is spliced in unescaped, so it must already be JSON text: 3 gives {"ok":true,"value":3},
// while an empty string makes the page's JSON.parse throw and the promise reject. pending is freed
// here, so it takes one answer only.
void send_reply(PendingReply* pending, bool ok, const std::string& json) {
  const std::string envelope =
      ok ? "{\"ok\":true,\"value\":" + json + "}" : "{\"ok\":false,\"err\":" + json + "}";
  JSCValue* value = jsc_value_new_string(pending->context, envelope.c_str());
  webkit_script_message_reply_return_value(pending->reply, value);
  g_object_unref(value);
  webkit_script_message_reply_unref(pending->reply);
  g_object_unref(pending->context);
  delete pending;
}

// The command is answered after on_message has returned, hence the extra references. deliver goes
// through shell_post because a command may finish on another thread, while the WebKit and JSC
// objects are used on the main one.
std::shared_ptr<CommandReply> make_reply(WebKitScriptMessageReply* reply, JSCContext* context) {
  auto* pending = new PendingReply{webkit_script_message_reply_ref(reply),
                                   static_cast<JSCContext*>(g_object_ref(context))};
  auto channel = std::make_shared<CommandReply>();
  channel->deliver = [pending](bool ok, std::string json) {
    // If the loop is gone the page is gone too; the reply is dropped.
    shell_post([pending, ok, json = std::move(json)] { send_reply(pending, ok, json); });
  };
  return channel;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
  CommandRequest request;
  // Made before the message is parsed, so a malformed message is answered through the same path as
  // a failed command.
  request.reply = make_reply(reply, jsc_value_get_context(message));

  std::optional<Json> parsed;
  if (jsc_value_is_string(message)) {
    char* raw = jsc_value_to_string(message);
    if (raw != nullptr) {
      parsed = parse_json_strict(raw);
      g_free(raw);
    }
  }
  // The order matters: the key is looked up only once the value is known to be an object, and read
  // only once it is known to exist. A message that was not a string arrives here with parsed
  // empty.
  if (!parsed || !parsed->is_object() || !parsed->contains("cmd") || !(*parsed)["cmd"].is_string()) {
    reply_error(request, "invalid command message");
    return TRUE;
  }
  request.name = (*parsed)["cmd"].get<std::string>();
  if (parsed->contains("args")) request.args = std::move((*parsed)["args"]);

  // Both are copied out here, so the job does not read the shell's state when it runs later.
  CommandHandler handler = state().builder.command_handler;
  WindowCommandTest window_command = state().builder.window_command;
  const CommandLane lane =
      window_command != nullptr && window_command(request.name) ? CommandLane::window : CommandLane::general;
  // The job owns the request and with it the reply. A handler that returns false has not taken the
  // command, and the page's promise for "foo" rejects with "Command foo not found"; after true
  // nothing is sent from here.
  enqueue_command_job(lane, [handler, request = std::move(request)] {
    if (handler == nullptr || !handler(request)) reply_error(request, "Command " + request.name + " not found");
  });
  return TRUE;
}

}  // namespace

// The signal is connected before the handler name is registered, so no message can arrive unheard.
// The null world name puts the script in the page's own world, where the page's code can see the
// bridge.
void install_page_bridge(WebKitUserContentManager* manager) {
  WebKitUserScript* script = webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  g_signal_connect(manager, "script-message-with-reply-received::glimmora", G_CALLBACK(on_message), nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);
}

}  // namespace glimmora::shell_detail
