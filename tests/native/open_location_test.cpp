// Which URI an opening target launches, and the fixed refusals before any
// launch. The launch itself is checked end to end with a recording handler.
#include "platform/open_location.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace glimmora {
namespace {

TEST(OpenLocation, TargetsBecomeOneUriOrAFixedRefusal) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = std::string("file://") + cwd;
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.com/a?b=1&c=$(id);d", "https://example.com/a?b=1&c=$(id);d"},
      {"http://example.com/", "http://example.com/"},
      {"/home/u/My Photos", "file:///home/u/My%20Photos"},
      {"/tmp/100%/#x", "file:///tmp/100%25/%23x"},
      {"photos", here + "/photos"},             // a relative path names a place in the working folder
      {"https:/x", "https:/x"},
      {"httpfoo", "!url alloc failed"},       // taken as an address, which it is not
      {"https://e.com/%zz", "!url alloc failed"},
      {"", "!url alloc failed"},
      {std::string("/tmp/a\0b", 8), "!bad target"},
      {std::string("https://e.com/\0", 15), "!bad target"},
      {"/tmp/\xff", "!string alloc failed"},
  };
  for (const auto& [target, expected] : cases) {
    std::string error;
    const std::optional<std::string> uri = workspace_uri_for(target, &error);
    EXPECT_EQ(uri ? *uri : "!" + error, expected) << target;
  }
  EXPECT_EQ(open_in_workspace(std::string("x\0y", 3)), "bad target") << "refused before any launch";
}

}  // namespace
}  // namespace glimmora
