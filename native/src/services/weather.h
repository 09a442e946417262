// The weather request: the machine's rough place by IP geolocation, then the
// current WMO weather code there from a public forecast service.
#pragma once

#include "services/https_agent.h"  // HttpsFetch

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

inline constexpr std::size_t kWeatherAnswerCap = 65536;

struct WeatherHosts {
  std::string geolocation;  // host[:port]
  std::string forecast;
};

// The forecast address for a place, each coordinate in the shortest text
// that reads back exactly, never with an exponent. Any thread.
std::string forecast_address(std::string_view forecast_host, double latitude, double longitude);

// The current weather code, or nothing on any failure (network, size, not
// JSON, a member missing or of the wrong type, a code that is not an integer
// or does not fit 64 bits). No forecast request is made without a place.
// Blocks while the requests run. Any thread.
std::optional<std::int64_t> get_weather(const HttpsFetch& fetch, const WeatherHosts& hosts);

}  // namespace glimmora
