// The update probe: reads a small version file from an https address the
// page gives and answers the version it holds.
#pragma once

#include "services/https_agent.h"  // HttpsFetch

#include <cstddef>
#include <string>

namespace glimmora {

inline constexpr std::size_t kVersionFileCap = 64;
inline constexpr std::size_t kVersionTextMaxBytes = 32;
inline constexpr const char* kUpdateRefused = "refusing non-https url";
inline constexpr const char* kUpdateFetchFailed = "fetch failed";
inline constexpr const char* kUpdateBadPayload = "bad version payload";

struct UpdateAnswer {
  bool ok = false;
  std::string text;  // the version, or one of the three error texts
};

// Refuses an address the external-URL rule refuses (no request), fetches
// the form of it the rule gives back, capped at 64 bytes ("fetch failed" on
// any failure; an HTTP error status is not one), trims Unicode white space
// and accepts 1..32 bytes that pass the release-version rule ("bad version
// payload" otherwise). Blocks while the request runs. Any thread.
UpdateAnswer check_update(const HttpsFetch& fetch, const std::string& url);

}  // namespace glimmora
