// The HTTPS client against a loopback server with a CA made for this run:
// the body cap, error statuses, UTF-8, redirects, the time-out, the built-in
// roots and the environment's proxy. No request leaves the machine.
#include "loopback_tls.h"
#include "services/https_agent.h"
#include "services/root_certificates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace glimmora {
namespace {

using testing::LoopbackReply;
using testing::http_reply;

// A plain-HTTP server that would answer, were a redirect ever to leave TLS.
int plain_port = 0;

// Every route the cases below ask for.
LoopbackReply route(const std::string& target) {
  // Bodies of 64 and 65 bytes lie on either side of the cap of 64 that the cases use.
  if (target == "/cap") return http_reply(200, std::string(64, 'a'));
  if (target == "/cap-over") return http_reply(200, std::string(65, 'a'));
  if (target == "/cap-over-unsized") return http_reply(200, std::string(65, 'a'), false);
  // 1 << 20 is 1048576 bytes, far beyond the cap of 65536 used for this route.
  if (target == "/huge-unsized") return http_reply(200, std::string(1 << 20, 'a'), false);
  if (target == "/missing") return http_reply(404, "no such page");
  if (target == "/latin1") return http_reply(200, "caf\xE9");
  if (target == "/to-http")
    return http_reply(302, "", true, "Location: http://127.0.0.1:" + std::to_string(plain_port) + "/x\r\n");
  // The header promises 100 bytes but only 10 are sent, so the client is left waiting for the
  // rest.
  if (target == "/stall-body") return {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", true};
  if (target.rfind("/hop/", 0) == 0) {
    // The number counts down by one with each redirect, so /hop/10 takes exactly ten of them to
    // reach /hop/0 and its body.
    const int left = std::stoi(target.substr(5));
    if (left == 0) return http_reply(200, "arrived");
    return http_reply(302, "", true, "Location: /hop/" + std::to_string(left - 1) + "\r\n");
  }
  return http_reply(200, "ok");
}

class HttpsAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.clear_proxies();  // the client would send even 127.0.0.1 through a proxy
    // route reads this global when /to-http is asked for, so it has to be set before a test sends
    // its first request.
    plain_port = plain_.port();
    agent_ = build_https_agent({ca_pem_, 2000});
    ASSERT_NE(agent_, nullptr);
  }
  std::optional<std::string> get(const std::string& path, std::size_t cap = 64) {
    return https_get_bounded(*agent_, server_.url(path), cap);
  }

  // Members are built in the order they are declared, and both the PEM text and the two servers
  // need the CA, so it must stay first.
  testing::TestCa ca_;
  std::string ca_pem_ = ca_.ca_pem();
  testing::TlsServer server_{ca_, route};
  testing::TlsServer plain_{ca_, [](const std::string&) { return http_reply(200, "left TLS"); }, true};
  testing::ScopedEnv env_;
  std::shared_ptr<const HttpsAgent> agent_;
};

// A refusal is an empty result, whatever its cause, while an HTTP error status is not a refusal:
// the 404 body comes back as text. The cap is inclusive, so 64 bytes pass and 65 give nothing, not
// a shortened body.
TEST_F(HttpsAgentTest, AnswersFollowTheCapStatusAndEncodingRules) {
  struct Case {
    const char* path;
    std::size_t cap;
    std::optional<std::string> expected;
    const char* why;
  };
  const Case cases[] = {
      {"/cap", 64, std::string(64, 'a'), "a body of exactly the cap is returned"},
      {"/cap-over", 64, std::nullopt, "one byte over the cap gives nothing"},
      {"/cap-over-unsized", 64, std::nullopt, "no declared length: the bytes are counted"},
      {"/huge-unsized", 65536, std::nullopt, "a long unsized body is cut off at the cap"},
      {"/missing", 64, "no such page", "an error status is an answer like any other"},
      {"/latin1", 64, std::nullopt, "a body that is not UTF-8 gives nothing"},
      {"/hop/10", 64, "arrived", "ten redirects are followed"},
      {"/hop/11", 64, std::nullopt, "the eleventh redirect is refused"},
      {"/to-http", 64, std::nullopt, "a redirect never leaves TLS"},
      {"/stall-body", 64, std::nullopt, "a body that stalls ends at the overall time-out"},
  };
  for (const Case& c : cases) EXPECT_EQ(get(c.path, c.cap), c.expected) << c.path << ": " << c.why;
  // An empty result alone could come from a failure after connecting, so the plain server's
  // connection count shows that it was never contacted.
  EXPECT_EQ(plain_.connections(), 0) << "the redirect to http must not be followed";
}

TEST_F(HttpsAgentTest, RefusesAddressesTheClientCannotUse) {
  const int before = server_.connections();
  // The address points at the running server, so any attempt to send would show up in its
  // connection count.
  EXPECT_EQ(https_get_bounded(*agent_, "http://" + server_.origin() + "/ok", 64), std::nullopt);
  EXPECT_EQ(https_get_bounded(*agent_, "not a url", 64), std::nullopt);
  EXPECT_EQ(server_.connections(), before) << "nothing may be sent";
}

TEST(RootCertificates, EveryBuiltInRootParses) {
  // A broken generator would leave blocks the TLS library skips silently.
  const std::string_view pem = root_certificates_pem();
  // The BIO reads straight from the caller's memory without copying it, so pem has to stay alive
  // until the BIO is freed.
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
  ASSERT_NE(infos, nullptr);
  int certificates = 0;
  // An entry can hold something other than a certificate, such as a key or a revocation list, so
  // only those with x509 set are counted.
  for (int i = 0; i < sk_X509_INFO_num(infos); ++i)
    if (sk_X509_INFO_value(infos, i)->x509) ++certificates;
  // Frees the entries along with the stack. Freeing the stack alone would leak each one.
  sk_X509_INFO_pop_free(infos, X509_INFO_free);
  BIO_free(bio);
  // Without this check, an empty bundle would pass the comparison below as 0 equals 0.
  EXPECT_GT(root_certificate_count(), 0);
  EXPECT_EQ(certificates, root_certificate_count());
}

TEST_F(HttpsAgentTest, ProductionAgentTrustsOnlyItsBuiltInRoots) {
  // Shows that the server and its certificate work, so the later refusal cannot be blamed on them.
  EXPECT_EQ(get("/ok"), "ok") << "control: the test CA's own agent connects";

  // Point every variable a TLS library might read at the test CA.
  const auto folder = std::filesystem::temp_directory_path() / ("glimmora-ca-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "test-ca.pem";
  std::ofstream(file) << ca_pem_;
  // OpenSSL finds certificates in a folder by a file name made from the subject's hash, so
  // test-ca.pem alone would not be found through SSL_CERT_DIR.
  std::filesystem::copy_file(file, folder / ca_.hashed_name(), std::filesystem::copy_options::overwrite_existing);
  env_.set("SSL_CERT_FILE", file.string());
  env_.set("SSL_CERT_DIR", folder.string());
  env_.set("CURL_CA_BUNDLE", file.string());

  const int before = server_.connections();
  // This overload takes no agent, so the request does not use the fixture's agent_, which was
  // built with the test CA.
  EXPECT_EQ(https_get_bounded(server_.url("/ok"), 64), std::nullopt);
  EXPECT_GT(server_.connections(), before) << "the refusal must come from TLS, not from an unreachable server";
  std::filesystem::remove_all(folder);
}

// The agent was built in SetUp, before the variable is set, so the proxy has to be picked up at
// request time. The proxy sees only the host and port of the CONNECT line; the path /ok travels
// inside TLS.
TEST_F(HttpsAgentTest, TunnelsThroughTheProxyTheEnvironmentNames) {
  testing::ConnectProxy proxy;
  env_.set("https_proxy", proxy.url());
  EXPECT_EQ(get("/ok"), "ok");
  const std::vector<std::string> lines = proxy.request_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "CONNECT " + server_.origin() + " HTTP/1.1");
}

}  // namespace
}  // namespace glimmora
