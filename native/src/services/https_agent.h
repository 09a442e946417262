// The process's one HTTPS client and the capped GET on top of it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr long kHttpsTimeoutMs = 8000;  // each request as a whole
inline constexpr long kHttpsMaxRedirects = 10;

// The settings every request starts from: a template handle that is never
// used for a transfer itself; each request runs on its own copy.
struct HttpsAgent;

struct HttpsAgentSettings {
  std::string_view roots_pem;  // the only trusted roots (also for an https proxy)
  long timeout_ms = kHttpsTimeoutMs;
};

// Builds an agent: https only (redirects included, at most 10), TLS 1.2 or
// newer verified against `roots_pem` alone, error statuses returned as
// answers, proxies from the environment, no signals. Null when the client
// cannot be set up. Any thread.
std::shared_ptr<const HttpsAgent> build_https_agent(const HttpsAgentSettings& settings);

// The process-wide agent with the built-in public roots and the 8 s limit,
// built on first use (concurrent first uses wait for it); never replaced.
// Null only when the client cannot be set up at all. Any thread.
const HttpsAgent* https_agent();

// GET `url` with no headers of its own and read the body capped at `cap`
// bytes. The body text when it arrives whole and is UTF-8, whatever the HTTP
// status; nothing on any failure (a refused URL, connection, TLS, proxy or
// time-out error, a body over `cap`, invalid UTF-8). Blocks the calling
// thread for at most the agent's time-out. Any thread.
std::optional<std::string> https_get_bounded(const HttpsAgent& agent, const std::string& url, std::size_t cap);
// The same with the process-wide agent.
std::optional<std::string> https_get_bounded(const std::string& url, std::size_t cap);

// A capped GET as the requests above it see it (https_get_bounded, or the
// same over a test agent): the body text, or nothing on any failure.
using HttpsFetch = std::function<std::optional<std::string>(const std::string& url, std::size_t cap)>;

}  // namespace glimmora
