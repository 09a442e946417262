// Build settings: the public services the weather request asks. Only the
// hosts are settings; the scheme, paths, query keys and members are fixed by
// the request code.
#pragma once

namespace glimmora::config {

// IP geolocation: GET https://<host>/json/ answers {"latitude": n, "longitude": n, ...}.
inline constexpr const char* kGeolocationHost = "ipapi.co";
// Forecast: GET https://<host>/v1/forecast?latitude=..&longitude=..&current_weather=true
// answers {"current_weather": {"weathercode": n, ...}, ...}.
inline constexpr const char* kForecastHost = "api.open-meteo.com";

}  // namespace glimmora::config
