// The HTTPS client on libcurl: one template handle per agent holding every
// setting; each request runs on a duplicate, never on a shared handle.
#include "services/https_agent.h"

#include "base/json.h"
#include "services/bounded_body.h"
#include "services/root_certificates.h"

#include <curl/curl.h>

#include <csignal>
#include <mutex>

namespace glimmora {

struct HttpsAgent {
  CURL* handle = nullptr;          // template; never performs
  mutable std::mutex duplicating;  // one copy at a time out of the template
  ~HttpsAgent() {
    if (handle) curl_easy_cleanup(handle);
  }
};

namespace {

bool curl_ready() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    // The client is told to leave signals alone (it runs on worker threads),
    // so a peer that hangs up mid-send must not end the process: the process
    // ignores SIGPIPE and the write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return ready;
}

bool configure(CURL* h, std::string_view roots_pem, long timeout_ms) {
  curl_blob roots{};
  roots.data = const_cast<char*>(roots_pem.data());  // copied by the client
  roots.len = roots_pem.size();
  roots.flags = CURL_BLOB_COPY;
  bool ok = true;
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout_ms));
  set(curl_easy_setopt(h, CURLOPT_FAILONERROR, 0L));
  set(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L));
  set(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(h, CURLOPT_MAXREDIRS, kHttpsMaxRedirects));
  // https only, so no redirect can ever leave TLS.
  set(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
  // The server: TLS 1.2 or newer, verified against the given roots only.
  set(curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)));
  set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(h, CURLOPT_CAINFO, static_cast<char*>(nullptr)));
  set(curl_easy_setopt(h, CURLOPT_CAPATH, static_cast<char*>(nullptr)));
  set(curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &roots));
  // An https proxy named by the environment gets the same trust.
  set(curl_easy_setopt(h, CURLOPT_PROXY_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)));
  set(curl_easy_setopt(h, CURLOPT_PROXY_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(h, CURLOPT_PROXY_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(h, CURLOPT_PROXY_CAINFO, static_cast<char*>(nullptr)));
  set(curl_easy_setopt(h, CURLOPT_PROXY_CAPATH, static_cast<char*>(nullptr)));
  set(curl_easy_setopt(h, CURLOPT_PROXY_CAINFO_BLOB, &roots));
  return ok;
}

// The curl write callback: feeds the capped body; stopping past the cap
// makes the transfer end with a write error.
std::size_t take_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<BoundedBody*>(user);
  const std::size_t n = size * count;
  return body->append(data, n) ? n : 0;
}

}  // namespace

std::shared_ptr<const HttpsAgent> build_https_agent(const HttpsAgentSettings& settings) {
  if (!curl_ready() || settings.roots_pem.empty()) return nullptr;
  auto agent = std::make_shared<HttpsAgent>();
  agent->handle = curl_easy_init();
  if (!agent->handle || !configure(agent->handle, settings.roots_pem, settings.timeout_ms)) return nullptr;
  return agent;
}

const HttpsAgent* https_agent() {
  // Built once (concurrent first uses wait) and never torn down: a worker
  // may still hold it at exit.
  static std::once_flag once;
  static const std::shared_ptr<const HttpsAgent>* agent = nullptr;
  std::call_once(once, [] {
    agent = new std::shared_ptr<const HttpsAgent>(build_https_agent({root_certificates_pem(), kHttpsTimeoutMs}));
  });
  return agent->get();
}

std::optional<std::string> https_get_bounded(const HttpsAgent& agent, const std::string& url, std::size_t cap) {
  CURL* h = nullptr;
  {
    std::lock_guard<std::mutex> lock(agent.duplicating);
    h = curl_easy_duphandle(agent.handle);
  }
  if (!h) return std::nullopt;
  BoundedBody body(cap);
  bool ok = curl_easy_setopt(h, CURLOPT_URL, url.c_str()) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, take_body) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &body) == CURLE_OK;
  ok = ok && curl_easy_perform(h) == CURLE_OK;
  curl_easy_cleanup(h);
  if (!ok) return std::nullopt;
  BodyRead read = std::move(body).finish();
  if (!read.ok() || !is_valid_utf8(read.bytes)) return std::nullopt;
  return std::move(read.bytes);
}

std::optional<std::string> https_get_bounded(const std::string& url, std::size_t cap) {
  const HttpsAgent* agent = https_agent();
  if (!agent) return std::nullopt;
  return https_get_bounded(*agent, url, cap);
}

}  // namespace glimmora
