// The public web root certificates the HTTPS client trusts, built into the
// program (generated at build time; the machine's own trust settings are never
// read).
#pragma once

#include <string_view>

namespace glimmora {

// PEM text of every built-in root certificate. Any thread.
std::string_view root_certificates_pem();
// How many certificates the PEM text holds (never 0). Any thread.
int root_certificate_count();

}  // namespace glimmora
