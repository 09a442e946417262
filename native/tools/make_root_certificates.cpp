// Build-time generator: packs the public web root certificates (PEM files)
// into one C++ string, the only roots the HTTPS client trusts.
// usage: make_root_certificates <out.cpp> <cert.crt>...
// Fails when no certificate is found, so a build can never ship empty roots.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kBegin = "-----BEGIN CERTIFICATE-----";
constexpr const char* kEnd = "-----END CERTIFICATE-----";

// Every well-formed certificate block of a PEM text, each ending in a line feed.
std::vector<std::string> certificate_blocks(const std::string& text) {
  std::vector<std::string> blocks;
  std::istringstream in(text);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == kBegin) {
      inside = true;
      block = line + "\n";
    } else if (inside) {
      block += line + "\n";
      if (line == kEnd) {
        blocks.push_back(block);
        inside = false;
      } else if (line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
                 std::string::npos) {
        inside = false;  // not base64: drop the broken block
      }
    }
  }
  return blocks;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_root_certificates <out.cpp> <cert.crt>...\n";
    return 2;
  }
  std::string pem;
  int count = 0;
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::cerr << "make_root_certificates: cannot read " << argv[i] << "\n";
      return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    for (const std::string& block : certificate_blocks(text.str())) {
      pem += block;
      ++count;
    }
  }
  if (count == 0) {
    std::cerr << "make_root_certificates: no root certificate found\n";
    return 1;
  }

  std::ostringstream out;
  out << "// Generated at build time from the public root certificate files. Do not edit.\n"
         "#include \"services/root_certificates.h\"\n\n"
         "namespace glimmora {\n\n"
         "namespace {\n"
         "constexpr char kPem[] =\n";
  std::istringstream lines(pem);
  std::string line;
  while (std::getline(lines, line)) out << "    \"" << line << "\\n\"\n";
  out << "    ;\n"
         "}  // namespace\n\n"
         "std::string_view root_certificates_pem() { return {kPem, sizeof kPem - 1}; }\n"
         "int root_certificate_count() { return "
      << count
      << "; }\n\n"
         "}  // namespace glimmora\n";

  std::ofstream result(argv[1], std::ios::binary | std::ios::trunc);
  result << out.str();
  result.close();
  if (!result) {
    std::cerr << "make_root_certificates: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << "make_root_certificates: " << count << " certificates\n";
  return 0;
}
