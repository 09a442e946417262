// The get_weather command: its two requests, and the body that runs them on a
// worker and answers the page.
#include "services/weather.h"

#include "config/service_hosts.h"
#include "base/command_bodies.h"
#include "base/json.h"
#include "services/https_agent.h"
#include "services/network_task.h"

#include <limits>

namespace glimmora {

namespace {

struct Place {
  double latitude = 0;
  double longitude = 0;
};

std::optional<Place> read_place(const std::string& text) {
  const std::optional<Json> root = parse_json_strict(text);
  if (!root || !root->is_object()) return std::nullopt;
  const auto lat = root->find("latitude");
  const auto lon = root->find("longitude");
  // The end tests stand before the type tests, as an end iterator must not be dereferenced. One
  // bad coordinate discards both, so a Place never carries a default value for a missing member.
  if (lat == root->end() || lon == root->end() || !lat->is_number() || !lon->is_number()) return std::nullopt;
  return Place{lat->get<double>(), lon->get<double>()};
}

std::optional<std::int64_t> read_weather_code(const std::string& text) {
  const std::optional<Json> root = parse_json_strict(text);
  // The value at "/current_weather/weathercode".
  if (!root || !root->is_object()) return std::nullopt;
  const auto current = root->find("current_weather");
  if (current == root->end() || !current->is_object()) return std::nullopt;
  const auto found = current->find("weathercode");
  if (found == current->end()) return std::nullopt;
  const Json& code = *found;
  // Unsigned values also count as integers, so the second test leaves those held as signed, which
  // need no range check.
  if (code.is_number_integer() && !code.is_number_unsigned()) return code.get<std::int64_t>();
  if (code.is_number_unsigned()) {
    const auto value = code.get<std::uint64_t>();
    // Compared before the cast, which could otherwise turn a large value negative:
    // 9223372036854775807 is accepted, 9223372036854775808 gives nothing.
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return static_cast<std::int64_t>(value);
  }
  return std::nullopt;  // a fraction, an exponent form, too large, or not a number
}

}  // namespace

std::string forecast_address(std::string_view forecast_host, double latitude, double longitude) {
  return "https://" + std::string(forecast_host) + "/v1/forecast?latitude=" + format_json_number(latitude) +
         "&longitude=" + format_json_number(longitude) + "&current_weather=true";
}

std::optional<std::int64_t> get_weather(const HttpsFetch& fetch, const WeatherHosts& hosts) {
  // The two requests run one after the other because the second address is built from the first
  // answer. Each has its own size cap and, with the process-wide agent, its own time-out, so the
  // waits can add up.
  const std::optional<std::string> located = fetch("https://" + hosts.geolocation + "/json/", kWeatherAnswerCap);
  if (!located) return std::nullopt;
  const std::optional<Place> place = read_place(*located);
  if (!place) return std::nullopt;
  const std::optional<std::string> forecast =
      fetch(forecast_address(hosts.forecast, place->latitude, place->longitude), kWeatherAnswerCap);
  if (!forecast) return std::nullopt;
  // An HTTP error status still arrives as body text, so it is the reader's checks that turn such
  // an answer into nothing.
  return read_weather_code(*forecast);
}

void cmd_get_weather(const CommandRequest& request) {
  // The request is captured by copy, since the task may outlive this call.
  run_network_task([request] {
    const std::optional<std::int64_t> code =
        get_weather([](const std::string& url, std::size_t cap) { return https_get_bounded(url, cap); },
                    {config::kGeolocationHost, config::kForecastHost});
    // Tests whether a code is present, not its value: code 0 is answered as 0, and any failure as
    // null with no reason given.
    if (code)
      reply_json(request, std::to_string(*code));
    else
      reply_null(request);
  });
}

}  // namespace glimmora
