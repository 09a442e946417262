// The external-URL rule: which addresses from the page may be fetched or
// opened at all.
#include "services/url_policy.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmora {
namespace {

TEST(ExternalUrlRule, AcceptsOnlyPlainHttpsAddressesWithAHost) {
  struct Case {
    std::string url;
    bool allowed;
    const char* why;
  };
  const Case cases[] = {
      {"https://example.com/a?b=1", true, "host, path and query"},
      {"HTTPS://Example.COM/a", true, "the parser lower-cases the scheme"},
      {"https://example.com:8443/store?q=1#buy", true, "explicit port, query and fragment"},
      {"https://example.com", true, "no path"},
      {"https://@example.com/", true, "an empty user name is no user name"},
      {"http://example.com", false, "scheme not https"},
      {"ftp://example.com/f", false, "another scheme"},
      {"javascript:alert(1)", false, "not a web address"},
      {"example.com/a", false, "not absolute"},
      {"//example.com/a", false, "no scheme"},
      {"https://?q=1", false, "empty host"},
      {"https:///path", true, "extra slashes are skipped: the host is \"path\""},
      {"https://user@example.com/store", false, "user name"},
      {"https://user:secret@example.com/store", false, "user name and password"},
      {"https://:secret@example.com/store", false, "password only"},
      {"https://example.com\\@example.net/store", false, "backslash"},
      {"https://example.com:70000/store", false, "port out of range does not parse"},
      {"https://example.com/a b", false, "space"},
      {"https://example.com/\nnext", false, "control byte"},
      {"https://example.com/\x7f", false, "DEL"},
      {"https://b\xC3\xBC" "cher.example/", false, "a byte above 126"},
      {"", false, "empty"},
      {"https://" + std::string(2040, 'x'), true, "2048 bytes in all"},
      {"https://" + std::string(2041, 'x'), false, "2049 bytes"},
      {"https://" + std::string(2048, 'x'), false, "2056 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(is_allowed_external_url(c.url), c.allowed) << c.url << ": " << c.why;
}

}  // namespace
}  // namespace glimmora
