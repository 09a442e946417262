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
      {"https:example.com/a", true, "no slashes after the scheme"},
      {"HTTPS:Example.COM", true, "no slashes, the scheme in capitals"},
      {"https:/example.com/a", true, "one slash"},
      {"https:////example.com/a", true, "four slashes"},
      {"https:", false, "no slashes and nothing after them"},
      {"https:?q=1", false, "no slashes and no host"},
      {"https:user@example.com/store", false, "no slashes, a user name"},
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

// The address handed to the fetch and the launcher: the text as given, with
// the slashes after the scheme made two.
TEST(ExternalUrlRule, HandsOnTheAddressWithTwoSlashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.com/a?b=1", "https://example.com/a?b=1"},
      {"HTTPS://Example.COM/a", "HTTPS://Example.COM/a"},
      {"https:example.com/a", "https://example.com/a"},
      {"Https:/example.com", "Https://example.com"},
      {"https:////example.com/a//b", "https://example.com/a//b"},
  };
  for (const auto& [given, handed_on] : cases) EXPECT_EQ(allowed_external_url(given).value_or("refused"), handed_on) << given;
  EXPECT_FALSE(allowed_external_url("http:example.com").has_value());
}

// Hosts the URL standard refuses although curl would take them as names,
// beside the forms it accepts: numbers are IPv4 addresses only when they
// are well formed.
TEST(ExternalUrlRule, HostsFollowTheUrlStandard) {
  struct Case {
    const char* host;
    bool allowed;
    const char* why;
  };
  const Case cases[] = {
      {"1.2.3.4", true, "dotted decimal"},
      {"1.2.3.4.", true, "a trailing dot"},
      {"127.1", true, "two parts: the last fills three bytes"},
      {"0x7f.0.0.1", true, "hex part"},
      {"0177.0.0.1", true, "octal part"},
      {"4294967295", true, "one part up to 2^32 - 1"},
      {"1.2.3.0x", true, "\"0x\" alone is 0"},
      {"[::1]", true, "IPv6 literal"},
      {"example.com.", true, "a name with a trailing dot"},
      {"ex%41mple.com", true, "percent-encoded letter"},
      {"1a.example", true, "a numeric-looking first label"},
      {"example.x1", true, "the last label is not a number"},
      {"256.1.1.1", false, "part out of range"},
      {"1.2.3.256", false, "last part out of range"},
      {"1.2.65536", false, "last of three parts past two bytes"},
      {"4294967296", false, "one part past 2^32 - 1"},
      {"1.2.3.4.5", false, "more than four parts"},
      {"09.1.1.1", false, "9 is no octal digit"},
      {"0x1g.1.1.1", false, "g is no hex digit"},
      {"example.123", false, "a name whose last label is a number"},
      {"example.0x1", false, "a name whose last label is a hex number"},
      {"1..2.3", false, "an empty part"},
      {"exa|mple.com", false, "forbidden |"},
      {"exa^mple.com", false, "forbidden ^"},
      {"exa<mple.com", false, "forbidden <"},
      {"exa%mple.com", false, "a lone %"},
      {"exa%25mple.com", false, "% after decoding"},
      {"exa%00mple.com", false, "NUL after decoding"},
      {"exa%7Fmple.com", false, "DEL after decoding"},
      {"exa%20mple.com", false, "space after decoding"},
      {"%31%32%37.0.0.1", true, "a percent-encoded IPv4 address"},
      {"%31%32%37.0.0.300", false, "a percent-encoded bad IPv4 address"},
      {"exa%ffmple.com", false, "not UTF-8 after decoding"},
      {"exa%2541mple.com", false, "decoded once: a % stays"},
  };
  for (const Case& c : cases) {
    const std::string url = std::string("https://") + c.host + "/v";
    EXPECT_EQ(is_allowed_external_url(url), c.allowed) << url << ": " << c.why;
  }
}

}  // namespace
}  // namespace glimmora
