// The tracker's wake over a fake desktop, with the wake count as the clock:
// movement, click-through, cadences, focus and the diagnostic record.
#include "overlay/click_state.h"
#include "overlay/tracker_wake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

namespace glimmora {
namespace {

// Each answer is a plain field that a test changes between wakes, and it stays in force until
// changed again. An empty optional stands for a query that failed, as opposed to one that found
// nothing. list_calls goes up before the list is returned, so a query is counted even when it
// yields no windows, and the cadence test relies on that.
struct FakeDesktop : DesktopSource {
  std::optional<PointerPosition> at{PointerPosition{0, 0}};
  bool held[3] = {false, false, false};
  std::optional<FrontmostApp> front;
  std::optional<std::vector<ScreenWindow>> windows;
  int list_calls = 0;

  std::optional<PointerPosition> pointer() override { return at; }
  bool button_down(int b) override { return held[b]; }
  std::optional<FrontmostApp> frontmost() override { return front; }
  std::optional<std::vector<ScreenWindow>> on_screen_windows(const WindowListOptions&) override {
    ++list_calls;
    return windows;
  }
};

struct Event {
  std::string name, payload;
};

// Stands in for everything a wake does to the outside world and keeps a log of it. Sleeping only
// adds to slept, so hundreds of wakes run without waiting, and tests read the logs or assign a
// fresh object to clear them.
struct FakePorts : TrackerPorts {
  std::int64_t slept = 0;
  std::vector<Event> events;
  std::vector<bool> ignore_posts;  // values actually posted
  std::deque<bool> post_results;   // queued outcomes; empty: posted
  int keep_above = 0;
  std::vector<std::string> records;
  std::vector<std::uint32_t> record_wakes;
  std::uint32_t wake = 0;

  void sleep_ns(std::int64_t ns) override { slept += ns; }
  bool emit(std::string_view e, std::string p) override {
    events.push_back({std::string(e), std::move(p)});
    return true;
  }
  bool post_ignore_mouse(bool ignore) override {
    bool ok = true;
    // Each post uses up one queued outcome from the front. Once the queue is empty every post
    // succeeds, so tests that do not care about failures need not fill it.
    if (!post_results.empty()) {
      ok = post_results.front();
      post_results.pop_front();
    }
    // Refused posts are left out, so ignore_posts is the series of values the window really took.
    // The retry test needs this to see that two failures changed nothing.
    if (ok) ignore_posts.push_back(ignore);
    return ok;
  }
  bool post_keep_above() override {
    ++keep_above;
    return true;
  }
  void write_clickdbg(const std::string& text) override {
    records.push_back(text);
    // Pushed together with the text, so records and record_wakes have the same length and the same
    // index refers to the same record.
    record_wakes.push_back(wake);
  }
  std::vector<Event> named(const std::string& n) const {
    std::vector<Event> out;
    for (const Event& e : events) {
      if (e.name == n) out.push_back(e);
    }
    return out;
  }
};

// The clickable rectangles and the dragging flag are stored outside the fixture, so they are reset
// both before and after each test, or one test's values would reach the next. The members need no
// such care, because the framework builds a new fixture object for each test.
class TrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_clickable_rects({});
    store_dragging(false);
  }
  void TearDown() override { SetUp(); }
  void wake() {
    // Stamped before the call because write_clickdbg runs inside the wake and reads it. With
    // state.wakes at 0 the wake in progress is number 1.
    ports.wake = state.wakes + 1;  // 1-based number of the wake in progress
    tracker_wake(state, geometry, desktop, ports);
  }
  FakeDesktop desktop;
  FakePorts ports;
  TrackerState state;
  TrackerGeometry geometry;
};

// The distance is the sum of the horizontal and vertical moves in logical px, and it must exceed
// 3, not equal it. The first case tells this apart from a straight line: 2 + 2 = 4 is sent,
// although the direct distance is only about 2.8. At scale 2 a physical move of 3 and 3 is 1.5 +
// 1.5 = 3 and is held back.
TEST_F(TrackerTest, CursorSentOnlyWhenMovedMoreThanThree) {
  struct Case {
    double scale;
    PointerPosition from, to;
    bool sent;
  };
  const Case cases[] = {
      {1, {100, 100}, {102, 102}, true},    // 2 + 2
      {2, {200, 200}, {203, 203}, false},   // 1.5 + 1.5 logical
      {1, {100, 100}, {103, 100}, false},   // exactly 3
      {1, {100, 100}, {100, 96}, true},     // 4 upward
      {2, {200, 200}, {199, 195}, false},   // 0.5 + 2.5 logical
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " scale " << c.scale);
    // A new state measures its first move from the origin, so the wake at c.from sends one event.
    // That gives the second wake a known position to measure from.
    state = {};
    ports = {};
    geometry = {0, 0, c.scale};
    desktop.at = c.from;
    wake();
    ASSERT_EQ(ports.named("cursor").size(), 1u);
    desktop.at = c.to;
    wake();
    EXPECT_EQ(ports.named("cursor").size() == 2, c.sent);
  }
}

// The window's origin is subtracted in physical px before dividing by the scale: (-1000 + 1920) /
// 2 = 460 and (301 - 100) / 2 = 100.5. Truncation comes first, since keeping the fractions would
// give other numbers.
TEST_F(TrackerTest, CursorInOverlayCoordinatesAndFailedQueryIsOrigin) {
  geometry = {-1920, 100, 2};
  desktop.at = PointerPosition{-1000.7, 301.9};  // truncated toward zero: -1000, 301
  wake();
  ASSERT_EQ(ports.named("cursor").size(), 1u);
  EXPECT_EQ(ports.named("cursor")[0].payload, "[460,100.5]");

  // A failed query is not skipped but handled as a pointer at the physical origin, which gives (0
  // + 1920) / 2 = 960 and (0 - 100) / 2 = -50.
  desktop.at.reset();  // (0, 0) physical
  wake();
  ASSERT_EQ(ports.named("cursor").size(), 2u);
  EXPECT_EQ(ports.named("cursor")[1].payload, "[960,-50]");

  // Near the origin on the first wake: nothing to send.
  state = {};
  ports = {};
  geometry = {0, 0, 1};
  // From the starting point (0, 0) this is a move of 1 + 2 = 3, which is not more than 3.
  desktop.at = PointerPosition{1, 2};
  wake();
  EXPECT_TRUE(ports.named("cursor").empty());
  EXPECT_EQ(ports.slept, kWakeSleepNs);
}

// The rectangle is x, y, width and height, and its far edges count as inside: 100 + 50 = 150 and
// 100 + 20 = 120 are hits, while 151 and 121 miss.
TEST_F(TrackerTest, ClickThroughFollowsRectanglesEdgesIncluded) {
  store_clickable_rects({{100, 100, 50, 20}});
  struct Case {
    PointerPosition at;
    bool inside;
  };
  const Case cases[] = {{{150, 120}, true}, {{100, 100}, true}, {{150.0, 121}, false},
                        {{99, 110}, false}, {{125, 110}, true}, {{151, 110}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    state = {};
    ports = {};
    desktop.at = c.at;
    wake();
    if (c.inside) {
      // A new state is already ignoring the mouse, so only a change is posted. Here applied means
      // the window takes the mouse, the opposite sense of the posted value: taking it posts false.
      EXPECT_EQ(ports.ignore_posts, std::vector<bool>{false});
      EXPECT_TRUE(state.applied);
    } else {
      EXPECT_TRUE(ports.ignore_posts.empty());  // already ignoring
      EXPECT_FALSE(state.applied);
    }
  }
}

// SetUp left the list empty, so only the drag flag can make the window take the mouse here. No
// button is held, so clearing the flag gives the mouse back on the very next wake.
TEST_F(TrackerTest, DraggingTakesTheMouseWhateverTheList) {
  store_dragging(true);
  desktop.at = PointerPosition{5000, 5000};
  wake();
  EXPECT_EQ(ports.ignore_posts, std::vector<bool>{false});
  store_dragging(false);
  wake();
  EXPECT_EQ(ports.ignore_posts, (std::vector<bool>{false, true}));
  EXPECT_FALSE(state.applied);
}

// A window that has the mouse keeps it while a button is down, even after the pointer leaves, but
// not forever: 166 wakes change nothing and the 167th gives it back. Taking the mouse has no such
// delay, as the first wake inside shows.
TEST_F(TrackerTest, HeldButtonDelaysReleaseUntilThe167thWake) {
  for (int button = 0; button < 3; ++button) {
    SCOPED_TRACE(button);
    state = {};
    ports = {};
    // Only state and ports are renewed for each turn. The desktop is shared, so the previous
    // turn's button would still be down.
    desktop.held[0] = desktop.held[1] = desktop.held[2] = false;
    store_clickable_rects({{0, 0, 100, 100}});
    desktop.at = PointerPosition{50, 50};
    wake();
    ASSERT_TRUE(state.applied);
    desktop.held[button] = true;
    desktop.at = PointerPosition{500, 500};  // left every rectangle
    for (int i = 0; i < 166; ++i) wake();
    EXPECT_TRUE(state.applied);
    // The single entry is the false posted when the pointer was inside, so nothing was posted
    // during the 166 wakes.
    EXPECT_EQ(ports.ignore_posts.size(), 1u);
    wake();  // the 167th, button still down
    EXPECT_FALSE(state.applied);
    EXPECT_EQ(ports.ignore_posts.back(), true);
  }
  // A release while held: flips on the first wake with the button up.
  state = {};
  ports = {};
  // The loop's last turn left this button down.
  desktop.held[2] = false;
  desktop.at = PointerPosition{50, 50};
  wake();
  desktop.held[0] = true;
  desktop.at = PointerPosition{500, 500};
  // Ten wakes are far below the limit, so the flip that follows can only come from the button
  // going up.
  for (int i = 0; i < 10; ++i) wake();
  EXPECT_TRUE(state.applied);
  desktop.held[0] = false;
  wake();
  EXPECT_FALSE(state.applied);
  EXPECT_EQ(state.pending, 0u);
}

// applied changes only when a post succeeds, so after a failure the wanted and applied values
// still differ and the next wake tries again. flipfail is a running total: it stays at 2 after the
// success.
TEST_F(TrackerTest, FailedPostCountsAndRetriesNextWake) {
  store_clickable_rects({{0, 0, 100, 100}});
  desktop.at = PointerPosition{50, 50};
  ports.post_results = {false, false, true};
  wake();
  wake();
  EXPECT_FALSE(state.applied);
  EXPECT_EQ(state.flipfail, 2u);
  EXPECT_TRUE(ports.ignore_posts.empty());
  wake();
  EXPECT_TRUE(state.applied);
  EXPECT_EQ(ports.ignore_posts, std::vector<bool>{false});
  EXPECT_EQ(state.flipfail, 2u);
}

// Each job has its own first wake and its own gap: the window list starts at wake 1 and repeats
// every 166, keep-above starts at 3 and repeats every 250, and the record starts at 2 and repeats
// every 83. The three start on different wakes.
TEST_F(TrackerTest, CadencesByWakeCount) {
  desktop.windows = std::vector<ScreenWindow>{};  // listed but empty: no focus, but counted
  std::vector<std::uint32_t> focus_wakes, above_wakes;
  for (std::uint32_t n = 1; n <= 500; ++n) {
    // The counters hold totals, so they are copied before each wake to tell which wake raised
    // them.
    const int lists = desktop.list_calls, above = ports.keep_above;
    wake();
    if (desktop.list_calls != lists) focus_wakes.push_back(n);
    if (ports.keep_above != above) above_wakes.push_back(n);
  }
  EXPECT_EQ(focus_wakes, (std::vector<std::uint32_t>{1, 167, 333, 499}));
  EXPECT_EQ(above_wakes, (std::vector<std::uint32_t>{3, 253}));
  EXPECT_EQ(std::vector<std::uint32_t>(ports.record_wakes.begin(), ports.record_wakes.begin() + 3),
            (std::vector<std::uint32_t>{2, 85, 168}));

  // The count wraps to 0, and wake 0 scans again.
  state.wakes = std::numeric_limits<std::uint32_t>::max();
  // The expected single extra call covers both wakes below, the one that wraps the count and the
  // one that starts from 0.
  const int lists = desktop.list_calls;
  wake();
  EXPECT_EQ(state.wakes, 0u);
  wake();
  EXPECT_EQ(desktop.list_calls, lists + 1);
}

// The text is compared as a whole, so key order, spacing and number form are all fixed. Whole
// numbers carry no decimal point, and 1e21 is written out in digits rather than with an exponent.
TEST_F(TrackerTest, ClickdbgRecordByteForByte) {
  EXPECT_EQ(clickdbg_text(true, 3, 512, 512.5, false, 7),
            R"({"inside":true,"rects":3,"cursor":[512,512.5],"dragging":false,"flipfail":7})");
  EXPECT_EQ(clickdbg_text(false, 0, 1e21, -0.1, true, 0),
            R"({"inside":false,"rects":0,"cursor":[1000000000000000000000,-0.1],"dragging":true,"flipfail":0})");

  store_clickable_rects({{0, 0, 10, 10}, {20, 20, 10, 10}});
  desktop.at = PointerPosition{5, 5};
  // The first record is written on the second wake, so two wakes are needed to get exactly one.
  wake();
  wake();
  ASSERT_EQ(ports.records.size(), 1u);
  EXPECT_EQ(ports.records[0], R"({"inside":true,"rects":2,"cursor":[5,5],"dragging":false,"flipfail":0})");
}

// Builds a window that qualifies when its pid matches and its size is large enough, so each case
// can spoil one property. The pid is a double because the source may hold a fraction.
ScreenWindow window(double pid, double w, double h, std::string title = "t", std::string owner = "Owner") {
  ScreenWindow s;
  s.layer = 0;
  s.owner_pid = pid;
  s.bounds = WindowBounds{0, 0, w, h};
  s.title = std::move(title);
  s.owner_name = std::move(owner);
  s.number = 77;
  return s;
}

// The payload is the title as it stands, then the lower-cased file stem of the app and the owner
// name joined by a space. Unfit windows are passed over rather than ending the search, so a good
// window further down still wins.
TEST(FocusPayload, WalksToTheFirstQualifyingWindowOfTheFrontmostProcess) {
  const FrontmostApp app{42, "/opt/Tile Editor.app"};
  struct Case {
    const char* name;
    std::vector<ScreenWindow> windows;
    std::optional<std::string> payload;
  };
  ScreenWindow no_number = window(42, 100, 100, "A");
  no_number.number.reset();
  ScreenWindow no_bounds = window(42, 0, 0, "B");
  // Missing bounds are not the same as small bounds: this window passes, while one that is 49 wide
  // does not.
  no_bounds.bounds.reset();
  // Cutting 42.5 down to 42 would wrongly match the app.
  ScreenWindow fractional_pid = window(42.5, 100, 100, "C");
  const Case cases[] = {
      {"other process first", {window(7, 500, 500, "X"), window(42, 300, 200, "Map", "Tiles")},
       R"(["Map","tile editor tiles"])"},
      {"only window too small", {window(42, 49, 400), window(42, 400, 49)}, std::nullopt},
      {"exactly 50 passes", {window(42, 50, 50, "S")}, R"(["S","tile editor owner"])"},
      {"no window number skipped", {no_number, window(42, 60, 60, "D")}, R"(["D","tile editor owner"])"},
      {"no bounds passes", {no_bounds}, R"(["B","tile editor owner"])"},
      {"pid not an integer", {fractional_pid}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(focus_payload(c.windows, app), c.payload);
  }
}

// Each é takes two bytes, so the limit of 512 characters leaves 1024 bytes, and a cut by bytes
// would keep only half as many. The byte FF is not valid UTF-8 and becomes the replacement
// character, while Å and É are lowered although they are not ASCII.
TEST(FocusPayload, TitleAndExeCutInCharactersAfterUnicodeLowerCasing) {
  std::string title;
  for (int i = 0; i < 600; ++i) title += "\xC3\xA9";  // é
  const std::string invalid_owner = "\xC3\x89T\xFF";
  std::optional<std::string> p = focus_payload({window(1, 100, 100, title, invalid_owner)}, {1, "/usr/bin/ÅB.x.bin"});
  ASSERT_TRUE(p);
  std::string expect_title;
  for (int i = 0; i < 512; ++i) expect_title += "\xC3\xA9";
  EXPECT_EQ(*p, "[\"" + expect_title + "\",\"åb.x \xC3\xA9t\xEF\xBF\xBD\"]");

  EXPECT_EQ(lower_and_cut("\xC4\xB0X", 10), "i\xCC\x87x");  // İ lowers to i + combining dot
  EXPECT_EQ(lower_and_cut("ABCDEF", 3), "abc");
  // The emoji is four bytes but counts as one character, so a cut to 2 keeps it whole and drops
  // the b.
  EXPECT_EQ(cut_chars("a\xF0\x9F\x98\x80" "b", 2), "a\xF0\x9F\x98\x80");
}

// Only the last extension is dropped, a leading dot belongs to the name, and a trailing slash is
// ignored. Invalid bytes are replaced here as well.
TEST(FocusPayload, FileStem) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Applications/Tile Editor.app", "Tile Editor"},
      {"/usr/bin/xterm", "xterm"},
      {"/a/b/archive.tar.gz", "archive.tar"},
      {"/home/u/.hidden", ".hidden"},
      {"/a/..", ""},
      {"", ""},
      {"/a/b.app/", "b"},
      {"/x/\xFF.bin", "\xEF\xBF\xBD"},
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(file_stem(path), stem) << path;
}

}  // namespace
}  // namespace glimmora
