// The input suite: the clickable-rectangle filter, a locked process-wide
// record, and the setup step's missing-value error. Memory only.
#include "base/setup_error.h"
#include "overlay/clickable_rects.h"
#include "selftest/suites.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace glimmora {

namespace {

struct MutexRecord {
  std::mutex lock;
  unsigned char value = 0;
};

bool keeps(const ClickRect& rect) {
  std::vector<ClickRect> rects{rect};
  filter_clickable_rects(rects);
  return rects.size() == 1 && rects[0] == rect;
}

}  // namespace

bool self_test_input_policy() {
  CheckList checks;

  std::vector<ClickRect> rects;
  for (int i = 0; i < 74; ++i) rects.push_back({double(i), 0, 1, 1});
  filter_clickable_rects(rects);
  checks.add(rects.size() == 64 && rects.back()[0] == 63.0);

  MutexRecord record;
  record.value = 7;
  {
    std::lock_guard<std::mutex> held(record.lock);
    checks.add(record.value == 7);
  }

  const SetupError missing = missing_runtime_value_error("test");
  checks.add(missing.kind == SetupErrorKind::not_found && missing.text == "required runtime value is missing: test");

  // Single rectangles at and beyond each limit of the filter.
  const double limit = 1000000.0;
  const double past = std::nextafter(limit, std::numeric_limits<double>::infinity());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct RectCase {
    ClickRect rect;
    bool kept;
  };
  const RectCase cases[] = {
      {{0, 0, 1, 1}, true},        {{limit, -limit, 1, 1}, true}, {{past, 0, 1, 1}, false},
      {{0, -past, 1, 1}, false},   {{0, 0, limit, limit}, true},  {{0, 0, past, 1}, false},
      {{0, 0, 1, past}, false},    {{0, 0, 0, 1}, false},         {{0, 0, 1, 0}, false},
      {{0, 0, -1, 1}, false},      {{0, 0, 1, -0.5}, false},      {{nan, 0, 1, 1}, false},
      {{0, inf, 1, 1}, false},     {{0, 0, inf, 1}, false},       {{0, 0, 1, nan}, false},
      {{-0.0, 0, 1e-300, 1e-300}, true},
  };
  for (const RectCase& c : cases) checks.add(keeps(c.rect) == c.kept);

  // The cap counts kept rectangles: ten dropped ones in front of 64 valid
  // ones cost none of the 64.
  std::vector<ClickRect> padded(10, ClickRect{0, 0, 0, 0});
  for (int i = 0; i < 64; ++i) padded.push_back({double(100 + i), 0, 1, 1});
  filter_clickable_rects(padded);
  checks.add(padded.size() == 64 && padded.front()[0] == 100.0 && padded.back()[0] == 163.0);

  // Order survives the removal of rectangles between kept ones.
  std::vector<ClickRect> mixed{{5, 0, 1, 1}, {nan, 0, 1, 1}, {3, 0, 1, 1}, {0, 0, -1, 1}, {9, 0, 1, 1}};
  filter_clickable_rects(mixed);
  checks.add(mixed.size() == 3 && mixed[0][0] == 5.0 && mixed[1][0] == 3.0 && mixed[2][0] == 9.0);

  // A value written under the lock is what the next holder reads.
  {
    std::lock_guard<std::mutex> held(record.lock);
    record.value = 9;
  }
  {
    std::lock_guard<std::mutex> held(record.lock);
    checks.add(record.value == 9);
  }

  // The name is put in as given.
  const SetupError window = missing_runtime_value_error("main window");
  checks.add(window.kind == SetupErrorKind::not_found && window.text == "required runtime value is missing: main window");
  return part_passed(checks, 23);
}

}  // namespace glimmora
