// The weather request: the forecast address it builds and its answers for
// the services' replies, served by a loopback HTTPS server.
#include "loopback_tls.h"
#include "services/https_agent.h"
#include "services/weather.h"

#include <gtest/gtest.h>

namespace glimmora {
namespace {

TEST(Weather, ForecastAddressWritesCoordinatesWithoutExponents) {
  struct Case {
    double latitude, longitude;
    const char* query;
  };
  const Case cases[] = {
      {52.52, 13.4, "latitude=52.52&longitude=13.4"},
      {10.0, -0.5, "latitude=10&longitude=-0.5"},
      {48, 2.35, "latitude=48&longitude=2.35"},
      {1e-7, 1e21, "latitude=0.0000001&longitude=1000000000000000000000"},
      {-33.8688, 151.2093, "latitude=-33.8688&longitude=151.2093"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(forecast_address("forecast.example", c.latitude, c.longitude),
              std::string("https://forecast.example/v1/forecast?") + c.query + "&current_weather=true");
}

class WeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.clear_proxies();
    agent_ = build_https_agent({ca_.ca_pem(), 2000});
    ASSERT_NE(agent_, nullptr);
  }

  // Runs get_weather with the two services answering `place` and `forecast`;
  // gives the answer and the targets the server saw.
  std::optional<std::int64_t> ask(const std::string& place, const std::string& forecast,
                                  std::vector<std::string>& targets) {
    testing::TlsServer server(ca_, [&](const std::string& target) {
      return testing::http_reply(200, target == "/json/" ? place : forecast);
    });
    const auto fetch = [this](const std::string& url, std::size_t cap) {
      return https_get_bounded(*agent_, url, cap);
    };
    const std::optional<std::int64_t> code = get_weather(fetch, {server.origin(), server.origin()});
    targets = server.targets();
    return code;
  }

  testing::TestCa ca_;
  testing::ScopedEnv env_;
  std::shared_ptr<const HttpsAgent> agent_;
};

TEST_F(WeatherTest, AnswersTheCodeOrNothing) {
  const std::string place = R"({"latitude":48,"longitude":2.35,"city":"x"})";
  const std::string forecast_path = "/v1/forecast?latitude=48&longitude=2.35&current_weather=true";
  struct Case {
    std::string place;
    std::string forecast;
    std::optional<std::int64_t> code;
    bool asks_forecast;
    const char* why;
  };
  const Case cases[] = {
      {place, R"({"current_weather":{"temperature":9.1,"weathercode":61}})", 61, true, "an integer code"},
      {place, R"({"current_weather":{"weathercode":-1}})", -1, true, "negative codes pass"},
      {place, R"({"current_weather":{"weathercode":61.0}})", std::nullopt, true, "a fraction form"},
      {place, R"({"current_weather":{"weathercode":6.1e1}})", std::nullopt, true, "an exponent form"},
      {place, R"({"current_weather":{"weathercode":"61"}})", std::nullopt, true, "a text"},
      {place, R"({"current_weather":{"weathercode":9223372036854775808}})", std::nullopt, true, "above 64 bits"},
      {place, R"({"current_weather":{"weathercode":9223372036854775807}})", 9223372036854775807, true, "64-bit max"},
      {place, R"({"current_weather":61})", std::nullopt, true, "current_weather not an object"},
      {place, R"({"hourly":{}})", std::nullopt, true, "no current_weather"},
      {place, "not json", std::nullopt, true, "not JSON"},
      {R"({"latitude":48})", "", std::nullopt, false, "no longitude"},
      {R"({"latitude":"48","longitude":2.35})", "", std::nullopt, false, "latitude as a text"},
      {R"([48,2.35])", "", std::nullopt, false, "an array"},
      {std::string(65537, ' '), "", std::nullopt, false, "a place answer over the cap"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> targets;
    EXPECT_EQ(ask(c.place, c.forecast, targets), c.code) << c.why;
    std::vector<std::string> expected{"/json/"};
    if (c.asks_forecast) expected.push_back(forecast_path);
    EXPECT_EQ(targets, expected) << c.why;
  }
}

}  // namespace
}  // namespace glimmora
