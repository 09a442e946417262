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

TEST(Dispatcher, NamesMatchExactly) {
  for (const char* name : {"Set_dragging", "set_dragging ", "set_draggin", "SET_DRAGGING", "", "get_monitorsx"}) {
    bool known = true;
    EXPECT_FALSE(run(name, "{}", &known).has_value()) << name;
    EXPECT_FALSE(known) << name;
  }
  for (const char* name : {"set_clickable", "set_dragging", "get_monitors", "log_crash", "save_state",
                           "load_state", "save_png", "list_photos", "load_photo", "delete_photo", "open_photos",
                           "get_weather", "check_update", "set_autostart", "open_url", "autostart_available", "set_keyboard",
                           "get_cursor", "place_island"}) {
    EXPECT_TRUE(is_known_command(name)) << name;
  }
  EXPECT_TRUE(is_known_command("quit_app"));
  EXPECT_TRUE(is_known_command("reset_save"));
}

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
    EXPECT_TRUE(known) << c.name;
    ASSERT_TRUE(answer.has_value()) << c.name;
    EXPECT_FALSE(answer->ok) << c.name;
    EXPECT_EQ(answer->json, json_quote(c.text)) << c.name;
  }
}

// place_island checks its five arguments in order; a call that passes them
// reaches the island table, which has no island here.
TEST(Dispatcher, PlaceIslandArguments) {
  const std::string e = "invalid args `";
  struct Case {
    const char* why;
    const char* args;
    std::string text;
  };
  const Case cases[] = {
      {"a good call", R"({"slot":0,"x":10,"y":20.5,"w":30,"h":40})", ""},
      {"no size hides, so it is a good call", R"({"slot":7,"x":0,"y":0,"w":-1,"h":0})", ""},
      {"no slot", R"({"x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: command place_island missing required key slot"},
      {"NaN reaches JSON as null", R"({"slot":null,"x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: invalid type: null, expected an integer 0..7"},
      {"a fractional slot", R"({"slot":1.5,"x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: invalid type: floating point `1.5`, expected an integer 0..7"},
      {"a slot in text", R"({"slot":"1","x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: invalid type: string \"1\", expected an integer 0..7"},
      {"slot 8 is past the last", R"({"slot":8,"x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: invalid value: integer `8`, expected an integer 0..7"},
      {"a negative slot", R"({"slot":-1,"x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: invalid value: integer `-1`, expected an integer 0..7"},
      {"a slot past the signed range", R"({"slot":18446744073709551615,"x":0,"y":0,"w":1,"h":1})",
       e + "slot` for command `place_island`: invalid value: integer `18446744073709551615`, expected an integer 0..7"},
      {"a NaN coordinate", R"({"slot":0,"x":null,"y":0,"w":1,"h":1})",
       e + "x` for command `place_island`: invalid type: null, expected f64"},
      {"the last argument is checked too", R"({"slot":0,"x":0,"y":0,"w":1})",
       e + "h` for command `place_island`: command place_island missing required key h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto answer = run("place_island", c.args);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->json, json_quote(c.text.empty() ? "no such island" : c.text));
  }
  // The page's JSON cannot carry an infinity, but an argument object built
  // another way can.
  const Json inf{{"y", std::numeric_limits<double>::infinity()}};
  EXPECT_EQ(extract_number_arg(inf, "place_island", "y").error,
            e + "y` for command `place_island`: invalid value: a number that is not finite, expected a finite f64");
}

TEST(Dispatcher, GetMonitorsAnswersTheList) {
  auto answer = run("get_monitors", "{}");
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->json, "[]");
}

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
