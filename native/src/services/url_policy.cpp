// The external-URL rule, on curl's URL parser.
#include "services/url_policy.h"

#include "services/url_host.h"

#include <curl/curl.h>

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

}  // namespace

bool is_allowed_external_url(std::string_view url) {
  if (url.empty() || url.size() > kExternalUrlMaxBytes) return false;
  if (url.find('\\') != std::string_view::npos) return false;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 33 || byte > 126) return false;
  }

  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return false;
  const std::string text(url);
  // No default or guessed scheme: only an absolute URL parses.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return false;

  const Part scheme = get_part(parsed.get(), CURLUPART_SCHEME);
  if (!scheme || std::string_view(scheme.get()) != "https") return false;
  const Part host = get_part(parsed.get(), CURLUPART_HOST);
  if (!host || *host.get() == '\0') return false;
  // curl takes some hosts as names that the URL standard refuses (a
  // malformed IPv4 address, a forbidden code point): those are not https
  // addresses either.
  if (!url_host_follows_standard(host.get())) return false;
  const Part user = get_part(parsed.get(), CURLUPART_USER);
  if (user && *user.get() != '\0') return false;
  const Part password = get_part(parsed.get(), CURLUPART_PASSWORD);
  if (password && *password.get() != '\0') return false;
  return true;
}

}  // namespace glimmora
