// set_clickable and set_dragging through their bodies: what is kept and what
// refuses the whole call.
#include "base/command_bodies.h"
#include "overlay/click_state.h"

#include <gtest/gtest.h>

namespace glimmora {
namespace {

// What the command replied. The defaults, false with empty text, remain when no reply arrives.
struct Answer {
  bool ok = false;
  std::string json;
};

// The reply writes through a reference to the caller's Answer, so that object must outlive the
// request, and set() relies on the command replying before it returns.
CommandRequest request(const std::string& name, Answer& answer) {
  CommandRequest r;
  r.name = name;
  r.reply = std::make_shared<CommandReply>();
  r.reply->deliver = [&answer](bool ok, std::string json) { answer = {ok, std::move(json)}; };
  return r;
}

// Rectangles stand 20 apart and are 10 wide by default, so rectangle i covers x from i * 20 to i *
// 20 + 10 and a hit identifies exactly one of them.
Json rects_of(int n, double w = 10) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(Json::array({i * 20, 0, w, 10}));
  return a;
}

class ClickCommands : public ::testing::Test {
 protected:
  // The list and the dragging flag live outside the fixture, so they are reset around each test to
  // keep one test's state out of the next.
  void SetUp() override { store_clickable_rects({}); }
  void TearDown() override {
    store_clickable_rects({});
    store_dragging(false);
  }
  Answer set(const Json& rects) {
    Answer a;
    cmd_set_clickable(request("set_clickable", a), rects);
    return a;
  }
};

TEST_F(ClickCommands, KeepsTheFirst64ValidInOrder) {
  EXPECT_EQ(set(rects_of(100)).json, "null");
  EXPECT_EQ(clickable_count(), 64u);
  // x = 1260 is the left edge of the 64th rectangle; x = 1285 lies inside the 65th, which the cap
  // left out.
  EXPECT_TRUE(clickable_hit(63 * 20, 5));
  EXPECT_FALSE(clickable_hit(64 * 20 + 5, 5));

  Json first_bad = rects_of(70);
  // A width of zero makes one of 70 invalid. The cap counts the valid ones, so element 65, at x =
  // 1280, moves up into the last place.
  first_bad[0][2] = 0;
  set(first_bad);
  EXPECT_EQ(clickable_count(), 64u);
  EXPECT_FALSE(clickable_hit(5, 5));       // element 1 dropped
  EXPECT_TRUE(clickable_hit(64 * 20, 5));  // element 65 kept

  set(Json::array({Json::array({1000000, 0, 1, 1}), Json::array({1000000.5, 0, 1, 1}), Json::array({0, 0, 1, -1})}));
  // Only the first of the three remains: 1000000 is the limit itself, the second lies half a unit
  // beyond it and the third has a negative height.
  EXPECT_EQ(clickable_count(), 1u);
  set(Json::array());
  EXPECT_EQ(clickable_count(), 0u);
}

// A bad number drops one rectangle, but a bad shape refuses the call. The first case begins with a
// valid rectangle, so storing while still parsing would change the count of 3.
TEST_F(ClickCommands, ShapeErrorsRefuseTheWholeCallAndKeepTheList) {
  set(rects_of(3));
  const std::string prefix = "invalid args `rects` for command `set_clickable`: ";
  const std::pair<Json, std::string> cases[] = {
      {Json::array({Json::array({1, 2, 3, 4}), Json::array({1, 2, 3})}),
       "invalid length 3, expected an array of length 4"},
      {Json::array({Json::array({1, 2, 3, 4, 5})}), "invalid length 5, expected an array of length 4"},
      {Json::array({Json::array({1, "2", 3, 4})}), "invalid type: string \"2\", expected f64"},
      {Json::array({7}), "invalid type: integer `7`, expected an array of length 4"},
      {Json::object(), "invalid type: map, expected a sequence"},
      {Json(nullptr), "invalid type: null, expected a sequence"},
  };
  for (const auto& [value, detail] : cases) {
    SCOPED_TRACE(value.dump());
    const Answer a = set(value);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.json, json_quote(prefix + detail));
    EXPECT_EQ(clickable_count(), 3u);
  }
}

TEST_F(ClickCommands, HitTestEdgesAndNaN) {
  store_clickable_rects({{10, 10, 5, 5}});
  // Both edges belong to the rectangle: 10 + 5 = 15 still hits.
  EXPECT_TRUE(clickable_hit(15, 15));
  EXPECT_TRUE(clickable_hit(10, 10));
  EXPECT_FALSE(clickable_hit(15.01, 12));
  // Comparisons with NaN are false, and the hit test must turn that into a miss.
  EXPECT_FALSE(clickable_hit(std::nan(""), 12));
}

TEST_F(ClickCommands, SetDraggingStoresTheFlag) {
  Answer a;
  cmd_set_dragging(request("set_dragging", a), true);
  EXPECT_EQ(a.json, "null");
  EXPECT_TRUE(dragging_flag());
  cmd_set_dragging(request("set_dragging", a), false);
  EXPECT_FALSE(dragging_flag());
}

}  // namespace
}  // namespace glimmora
