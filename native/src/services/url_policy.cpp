// The external-URL rule, on curl's URL parser.
#include "services/url_policy.h"

#include "services/url_host.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace glimmora {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};
using Part = std::unique_ptr<char, PartDeleter>;

// The part's text; nullopt-like empty pointer when the URL has none.
Part get_part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return Part(nullptr);
  return Part(text);
}

// `url` with exactly two slashes after a leading "https:" (any case): the
// URL standard skips every slash there, while curl wants one to three.
// Other texts are left as they are; their scheme is refused anyway.
std::string with_two_slashes(std::string_view url) {
  constexpr std::string_view kScheme = "https:";
  const auto same = [](char lower, char c) { return lower == std::tolower(static_cast<unsigned char>(c)); };
  const bool https = url.size() >= kScheme.size() && std::equal(kScheme.begin(), kScheme.end(), url.begin(), same);
  if (!https) return std::string(url);
  std::string_view rest = url.substr(kScheme.size());
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  return std::string(url.substr(0, kScheme.size())) + "//" + std::string(rest);
}

}  // namespace

std::optional<std::string> allowed_external_url(std::string_view url) {
  if (url.empty() || url.size() > kExternalUrlMaxBytes) return std::nullopt;
  if (url.find('\\') != std::string_view::npos) return std::nullopt;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 33 || byte > 126) return std::nullopt;
  }

  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return std::nullopt;
  std::string text = with_two_slashes(url);
  // No default or guessed scheme: only an absolute URL parses.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;

  const Part scheme = get_part(parsed.get(), CURLUPART_SCHEME);
  if (!scheme || std::string_view(scheme.get()) != "https") return std::nullopt;
  const Part host = get_part(parsed.get(), CURLUPART_HOST);
  if (!host || *host.get() == '\0') return std::nullopt;
  // curl takes some hosts as names that the URL standard refuses (a
  // malformed IPv4 address, a forbidden code point): those are not https
  // addresses either.
  if (!url_host_follows_standard(host.get())) return std::nullopt;
  const Part user = get_part(parsed.get(), CURLUPART_USER);
  if (user && *user.get() != '\0') return std::nullopt;
  const Part password = get_part(parsed.get(), CURLUPART_PASSWORD);
  if (password && *password.get() != '\0') return std::nullopt;
  return text;
}

bool is_allowed_external_url(std::string_view url) { return allowed_external_url(url).has_value(); }

}  // namespace glimmora
