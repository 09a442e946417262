// The capped body read over a byte source: the cap, the retried interrupted
// read, a read error passed on, and the buffer's growth.
#include "services/bounded_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace glimmora {
namespace {

// A source that plays back a script of reads: a chunk of bytes, or an errno.
struct Step {
  std::string bytes;
  int os_error = 0;
};

struct ScriptedSource {
  std::vector<Step> steps;
  std::size_t next = 0;
  std::size_t offset = 0;
  std::size_t largest_request = 0;

  SourceRead operator()(std::span<char> into) {
    largest_request = std::max(largest_request, into.size());
    if (next == steps.size()) return {};
    Step& step = steps[next];
    if (step.os_error) {
      ++next;
      return {0, step.os_error};
    }
    const std::size_t n = std::min(into.size(), step.bytes.size() - offset);
    std::memcpy(into.data(), step.bytes.data() + offset, n);
    offset += n;
    if (offset == step.bytes.size()) {
      ++next;
      offset = 0;
    }
    return {n, 0};
  }
};

BodyRead run(ScriptedSource& script, std::size_t cap) {
  return read_body_bounded([&script](std::span<char> into) { return script(into); }, cap);
}

TEST(BoundedBody, ReadsUpToTheCapAndRefusesMore) {
  struct Case {
    std::vector<Step> steps;
    std::size_t cap;
    std::optional<std::string> expected;  // nullopt: "response exceeds policy"
    const char* why;
  };
  const Case cases[] = {
      {{{"OK"}}, 64, "OK", "a short body"},
      {{{std::string(64, 'X')}}, 64, std::string(64, 'X'), "exactly the cap"},
      {{{std::string(65, 'X')}}, 64, std::nullopt, "one byte over"},
      {{{std::string(30, 'a')}, {std::string(34, 'b')}, {"c"}}, 64, std::nullopt, "over only in the last chunk"},
      {{}, 64, "", "an empty body"},
      {{}, 0, "", "cap 0, empty body"},
      {{{"x"}}, 0, std::nullopt, "cap 0, one byte"},
      {{{"ab"}, {"", EINTR}, {"cd"}}, 64, "abcd", "an interrupted read is tried again"},
      {{{std::string(20000, 'q')}}, 20000, std::string(20000, 'q'), "past the first chunk"},
  };
  for (const Case& c : cases) {
    ScriptedSource script{c.steps};
    const BodyRead read = run(script, c.cap);
    if (c.expected) {
      EXPECT_TRUE(read.ok()) << c.why;
      EXPECT_EQ(read.bytes, *c.expected) << c.why;
    } else {
      ASSERT_TRUE(read.error) << c.why;
      EXPECT_EQ(read.error->kind, BodyErrorKind::invalid_data) << c.why;
      EXPECT_EQ(read.error->message, "response exceeds policy") << c.why;
    }
  }
}

TEST(BoundedBody, PassesOtherReadErrorsOnUnchanged) {
  ScriptedSource script{{{"ab"}, {"", EIO}, {"cd"}}};
  const BodyRead read = run(script, 64);
  ASSERT_TRUE(read.error);
  EXPECT_EQ(read.error->kind, BodyErrorKind::io);
  EXPECT_EQ(read.error->os_error, EIO);
}

TEST(BoundedBody, NeverAsksForMoreThanCapPlusOneBytes) {
  // A source with far more than the cap: the read stops at cap + 1 bytes,
  // and the first buffer is min(cap, 8192).
  ScriptedSource small{{{std::string(1000, 'z')}}};
  EXPECT_FALSE(run(small, 10).ok());
  EXPECT_EQ(small.offset, 11u);
  EXPECT_EQ(small.largest_request, 10u);

  ScriptedSource large{{{std::string(100000, 'z')}}};
  EXPECT_FALSE(run(large, 65536).ok());
  EXPECT_EQ(large.offset, 65537u);
}

TEST(BoundedBody, AppendKeepsAtMostCapPlusOneBytes) {
  // The push form the HTTPS client feeds: a chunk larger than the cap.
  BoundedBody body(4);
  EXPECT_TRUE(body.append("ab", 2));
  EXPECT_FALSE(body.append("cdefgh", 6));
  EXPECT_TRUE(body.over_cap());
  const BodyRead read = std::move(body).finish();
  ASSERT_TRUE(read.error);
  EXPECT_EQ(read.error->message, kBodyExceedsPolicy);

  BoundedBody exact(4);
  EXPECT_TRUE(exact.append("abcd", 4));
  EXPECT_EQ(std::move(exact).finish().bytes, "abcd");
}

}  // namespace
}  // namespace glimmora
