/*
 * Drives the command dispatcher the way a page request would and checks names, argument errors and
 * replies. The helper run parses the arguments, attaches a reply that stores what is delivered,
 * and hands the request to dispatch_ipc_command, so a test sees both whether the name was known
 * and what was answered. Lists of valid names go through is_known_command and is_window_command
 * instead, which look a name up without running the command. The single-answer rule is tested on
 * the reply functions directly, with no dispatch.
 */
#include "app/dispatcher.h"

#include "app/command_args.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace glimmora {
namespace {

struct Answer {
  bool ok;
  std::string json;
};

// Runs one command through the dispatcher and returns what it answered.
std::optional<Answer> run(const std::string& name, const std::string& args_json, bool* known = nullptr) {
  // The slot is shared with the deliver callback, so it stays valid even if something keeps the
  // reply after run has returned. A late answer would still not be seen, because the value is
  // copied out at the return.
  auto answer = std::make_shared<std::optional<Answer>>();
  CommandRequest request;
  request.name = name;
  request.args = Json::parse(args_json);
  request.reply = std::make_shared<CommandReply>();
  request.reply->deliver = [answer](bool ok, std::string json) { *answer = Answer{ok, std::move(json)}; };
  const bool is_known = dispatch_ipc_command(request);
  if (known) *known = is_known;
  return *answer;
}

// Wrong case, a trailing space, a missing letter and an extra letter all have to fail. An unknown
// name gives no answer at all, not an error answer, so the caller must act on the returned flag.
TEST(Dispatcher, NamesMatchExactly) {
  for (const char* name : {"Set_dragging", "set_dragging ", "set_draggin", "SET_DRAGGING", "", "get_monitorsx"}) {
    // Starts at the opposite of the expected value, so the check below fails if run does not write
    // it.
    bool known = true;
    EXPECT_FALSE(run(name, "{}", &known).has_value()) << name;
    EXPECT_FALSE(known) << name;
  }
  for (const char* name : {"set_clickable", "set_dragging", "get_monitors", "log_crash", "save_state",
                           "load_state", "save_png", "list_photos", "load_photo", "delete_photo", "open_photos",
                           "get_weather", "check_update", "set_autostart", "open_url", "autostart_available", "set_keyboard",
                           "get_cursor"}) {
    EXPECT_TRUE(is_known_command(name)) << name;
  }
  EXPECT_TRUE(is_known_command("quit_app"));
  EXPECT_TRUE(is_known_command("reset_save"));
  // The islands' placing went with their web views: the presenter places them.
  EXPECT_FALSE(is_known_command("place_island"));
}

// The keyboard's, the click regions' and the hold's commands run on the
// shell's window lane, never behind a save (a press on the menu's items
// would otherwise reach the desktop while the save flushes); the file and
// network commands stay on the general one.
TEST(Dispatcher, WindowCommandsAreTheKeyboardAndTheInputArea) {
  for (const char* name : {"set_keyboard", "set_clickable", "set_dragging"}) EXPECT_TRUE(is_window_command(name)) << name;
  // None of these may move to the window lane. The last two show that this lookup is exact too: a
  // different case or an empty name is no window command.
  for (const char* name : {"save_state", "load_state", "reset_save", "save_png", "log_crash", "get_cursor",
                           "Set_keyboard", ""}) {
    EXPECT_FALSE(is_window_command(name)) << name;
  }
}

// An argument error names the argument and the command, then says what is wrong: a missing key or
// a value of the wrong type. Arguments of null read as an object without the key, and keys are
// case-sensitive, so Rects leaves rects missing. The number form matters as well: 5 is an integer,
// 1.5 a floating point.
TEST(Dispatcher, ArgumentErrorTexts) {
  struct Case {
    const char* name;
    const char* args;
    const char* text;
  };
  const Case cases[] = {
      {"set_dragging", "{}",
       "invalid args `on` for command `set_dragging`: command set_dragging missing required key on"},
      {"set_dragging", "{\"on\":1}",
       "invalid args `on` for command `set_dragging`: invalid type: integer `1`, expected a boolean"},
      {"set_dragging", "null",
       "invalid args `on` for command `set_dragging`: command set_dragging missing required key on"},
      {"save_state", "{\"json\":5}",
       "invalid args `json` for command `save_state`: invalid type: integer `5`, expected a string"},
      {"log_crash", "{\"msg\":[1]}",
       "invalid args `msg` for command `log_crash`: invalid type: sequence, expected a string"},
      {"set_autostart", "{\"enable\":\"yes\"}",
       "invalid args `enable` for command `set_autostart`: invalid type: string \"yes\", expected a boolean"},
      {"check_update", "{\"url\":{}}",
       "invalid args `url` for command `check_update`: invalid type: map, expected a string"},
      {"set_clickable", "{\"Rects\":[]}",
       "invalid args `rects` for command `set_clickable`: command set_clickable missing required key rects"},
      // save_png takes data first, then name: a missing data is reported first.
      {"save_png", "{\"name\":5}",
       "invalid args `data` for command `save_png`: command save_png missing required key data"},
      {"save_png", "{\"data\":\"x\",\"name\":1.5}",
       "invalid args `name` for command `save_png`: invalid type: floating point `1.5`, expected a string"},
  };
  for (const Case& c : cases) {
    bool known = false;
    auto answer = run(c.name, c.args, &known);
    // A bad argument does not make the command unknown: the dispatcher claims the request and
    // answers it with a failure.
    EXPECT_TRUE(known) << c.name;
    ASSERT_TRUE(answer.has_value()) << c.name;
    EXPECT_FALSE(answer->ok) << c.name;
    // The answer is itself JSON, so the text arrives as a quoted string, with inner quotes such as
    // those around yes escaped.
    EXPECT_EQ(answer->json, json_quote(c.text)) << c.name;
  }
}

// An empty monitor list still counts as a success and is an empty array, not null.
TEST(Dispatcher, GetMonitorsAnswersTheList) {
  auto answer = run("get_monitors", "{}");
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->json, "[]");
}

// The first reply wins and the later error is dropped, so code that answers twice cannot deliver
// two results for one request.
TEST(Dispatcher, ARequestIsAnsweredOnce) {
  int calls = 0;
  CommandRequest request;
  request.name = "x";
  request.reply = std::make_shared<CommandReply>();
  request.reply->deliver = [&calls](bool, std::string) { ++calls; };
  reply_null(request);
  reply_error(request, "later");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace glimmora
