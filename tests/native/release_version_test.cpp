// The version text of the update probe: the release-version rule and the
// Unicode white-space trim.
#include "services/release_version.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmora {
namespace {

TEST(ReleaseVersion, AcceptsThreeDecimalPartsOfAtMost32Bits) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // 4294967295 is 2^32 - 1, the largest 32-bit value, so 4294967296 is the first number refused.
  // The part of twenty nines is too large even for 64 bits, so it must fail as well rather than
  // wrap round to some small value.
  const Case cases[] = {
      {"0.2.16", true},          {"0.0.0", true},         {"4294967295.0.1", true}, {"4294967295.1.0", true},
      {"1.2", false},            {"1.2.3.4", false},      {"01.2.3", false},        {"1.a.3", false},
      {"4294967296.0.0", false}, {"1..3", false},         {"v1.2.3", false},        {"1.2.3-beta", false},
      {".1.2", false},           {"1.2.", false},         {"", false},              {"1.2.+3", false},
      {"1. 2.3", false},         {"99999999999999999999.0.0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_release_version(c.text), c.accepted) << '"' << c.text << '"';
}

TEST(ReleaseVersion, TrimsUnicodeWhiteSpaceAtBothEnds) {
  struct Case {
    std::string text;
    std::string trimmed;
    // Printed when a comparison fails, because most of the texts differ in characters that cannot
    // be seen in the output.
    const char* why;
  };
  // The literals are split after the escapes because a hex escape takes every hex digit that
  // follows, so the "1" of the version would be read into it. U+00A9 starts with the same byte C2
  // as U+0085 and U+00A0, so the trim has to look at whole characters, not at single bytes.
  const Case cases[] = {
      {"1.2.3\n", "1.2.3", "line feed"},
      {" \t\r\n\v\f1.2.3 ", "1.2.3", "ASCII white space"},
      {"\xC2\x85" "1.2.3\xC2\xA0", "1.2.3", "U+0085 and U+00A0"},
      {"\xE2\x80\x80\xE2\x80\x8A" "1.2.3\xE2\x80\x85", "1.2.3", "U+2000, U+200A, U+2005"},
      {"\xE2\x80\xA8" "1.2.3\xE2\x80\xA9", "1.2.3", "U+2028 and U+2029"},
      {"\xE3\x80\x80" "1.2.3\xE3\x80\x80", "1.2.3", "U+3000"},
      {"\xE1\x9A\x80\xE2\x80\xAF\xE2\x81\x9F" "1.2.3", "1.2.3", "U+1680, U+202F, U+205F"},
      {"1 .2.3", "1 .2.3", "inside stays"},
      {"\xE2\x80\x8B" "1.2.3", "\xE2\x80\x8B" "1.2.3", "U+200B is not white space"},
      {"\xC2\xA9", "\xC2\xA9", "U+00A9 is not white space"},
      {"1.2.3\xC3\xA9", "1.2.3\xC3\xA9", "a letter at the end stays"},
      {"  \xE3\x80\x80 ", "", "only white space"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim_unicode_whitespace(c.text), c.trimmed) << c.why;
}

}  // namespace
}  // namespace glimmora
