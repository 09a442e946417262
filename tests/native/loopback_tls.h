// Test support: a certificate authority made per run, an HTTPS server on
// 127.0.0.1 answering from a handler, and a plain CONNECT proxy. Nothing here
// leaves the machine. Header-only; shared by the network test files.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace glimmora::testing {

// The variables that could send a loopback request through a proxy.
inline const std::vector<std::string>& proxy_variables() {
  // Both spellings are listed because environment names are case-sensitive.
  static const std::vector<std::string> names{"https_proxy", "HTTPS_PROXY", "all_proxy",
                                              "ALL_PROXY",   "no_proxy",    "NO_PROXY"};
  return names;
}

// Sets (or with nullopt, removes) environment variables for one scope and
// puts the old values back after.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    // Undone in reverse so that a name set twice ends at its first value. With A=1, set(A, 2) and
    // set(A, 3) save 1 and then 2; the destructor restores 2 and then 1.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  void set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = getenv(name.c_str());
    // The old value is copied before the change, because the pointer from getenv may become
    // invalid once the variable is set or removed. A variable that did not exist is saved as
    // nullopt and is removed again at the end.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  void clear_proxies() {
    for (const std::string& name : proxy_variables()) set(name, std::nullopt);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Turns a failed setup step into an exception that names the step.
inline void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("loopback TLS setup: ") + what);
}

inline std::string pem_of(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  // The memory BIO owns its buffer and does not end it with a NUL, so the text is copied by length
  // before the BIO is freed.
  std::string pem(data, static_cast<std::size_t>(len));
  BIO_free(bio);
  return pem;
}

// A CA made for this run and a server certificate it signed for 127.0.0.1
// and localhost.
struct TestCa {
  // The struct owns these four objects and frees them in its destructor; copying is disabled so
  // that nothing is freed twice. Servers borrow the certificate and key while they are being
  // constructed.
  EVP_PKEY* ca_key = nullptr;
  X509* ca_cert = nullptr;
  EVP_PKEY* server_key = nullptr;
  X509* server_cert = nullptr;

  TestCa() {
    ca_key = EVP_EC_gen("P-256");
    server_key = EVP_EC_gen("P-256");
    check(ca_key && server_key, "key");
    // The CA comes first because the server certificate takes its issuer name and key identifier
    // from it. A null issuer means self-signed, so here the CA key is both subject and signer.
    ca_cert = make_cert(ca_key, ca_key, nullptr, "Loopback Test CA", 1);
    server_cert = make_cert(server_key, ca_key, ca_cert, "127.0.0.1", 2);
  }
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;
  ~TestCa() {
    X509_free(server_cert);
    X509_free(ca_cert);
    EVP_PKEY_free(server_key);
    EVP_PKEY_free(ca_key);
  }

  std::string ca_pem() const { return pem_of(ca_cert); }
  // The name OpenSSL looks the CA up by in a hashed certificate folder.
  std::string hashed_name() const {
    char name[32];
    // Eight hex digits of the subject hash and a sequence number; ".0" is the first certificate
    // with that hash.
    std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(ca_cert));
    return name;
  }

 private:
  static void add_ext(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so the original is still freed here; -1 appends it at the end.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Builds and signs one certificate; the caller owns the result. With no issuer it becomes a CA,
  // otherwise a server certificate.
  static X509* make_cert(EVP_PKEY* key, EVP_PKEY* signer, X509* issuer, const char* cn, long serial) {
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago until a day from now; the early start tolerates small clock
    // differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The extension code reads keys from this context: "hash" is computed from the subject's
    // public key, which must already be set, and "keyid" copies the issuer's key identifier, which
    // the CA must already carry.
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    if (!issuer) {
      add_ext(cert, &ctx, NID_basic_constraints, "critical,CA:TRUE");
      add_ext(cert, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
      add_ext(cert, &ctx, NID_subject_key_identifier, "hash");
    } else {
      add_ext(cert, &ctx, NID_basic_constraints, "CA:FALSE");
      add_ext(cert, &ctx, NID_key_usage, "critical,digitalSignature");
      add_ext(cert, &ctx, NID_ext_key_usage, "serverAuth");
      // Clients match the address or host name they dialled against this list, so both loopback
      // spellings are present.
      add_ext(cert, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
      add_ext(cert, &ctx, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers every field and extension set above. It
    // returns the signature size, or 0 on failure.
    check(X509_sign(cert, signer, EVP_sha256()) > 0, "sign");
    return cert;
  }
};

// A listening TCP socket on 127.0.0.1 with a port of the system's choice.
inline int listen_loopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  check(fd >= 0, "socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  check(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "bind");
  check(listen(fd, 16) == 0, "listen");
  socklen_t len = sizeof addr;
  // sin_port was left at 0, which lets bind choose a free port; the chosen number has to be read
  // back.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Waits for a connection, checking `stopping` between short waits. -1 when stopping.
inline int accept_until(int listen_fd, const std::atomic<bool>& stopping) {
  while (!stopping) {
    pollfd p{listen_fd, POLLIN, 0};
    // The 20 ms limit bounds how long a destructor waits for its thread to notice stopping. A
    // failed accept4 also yields -1, and callers simply loop and test the flag again.
    if (poll(&p, 1, 20) > 0) return accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
  }
  return -1;
}

// One answer of the server: raw bytes to send, then close; or, with `stall`,
// send them and keep the connection open without another byte.
struct LoopbackReply {
  std::string bytes;
  bool stall = false;
};

// Without a length, the end of the body is marked by the closing connection. Each line in
// extra_headers must bring its own "\r\n", for example "Retry-After: 1\r\n", as the next header or
// the blank line follows directly.
inline LoopbackReply http_reply(int status, const std::string& body, bool with_length = true,
                                const std::string& extra_headers = "") {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n" + extra_headers;
  if (with_length) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return {head + "\r\n" + body, false};
}

// HTTPS on 127.0.0.1 with the test CA's server certificate (or, `plain`,
// unencrypted HTTP); connections are served one at a time; every request
// target is recorded.
class TlsServer {
 public:
  using Handler = std::function<LoopbackReply(const std::string& target)>;

  TlsServer(const TestCa& ca, Handler handler, bool plain = false) : handler_(std::move(handler)), plain_(plain) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test run
    ctx_ = SSL_CTX_new(TLS_server_method());
    check(ctx_ != nullptr, "context");
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    check(SSL_CTX_use_certificate(ctx_, ca.server_cert) == 1, "certificate");
    check(SSL_CTX_use_PrivateKey(ctx_, ca.server_key) == 1, "key");
    listen_fd_ = listen_loopback(port_);
    // Started last, since serve() uses the context and listening socket at once.
    thread_ = std::thread([this] { serve(); });
  }
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;
  ~TlsServer() {
    // The flag must be set before the join, or the thread would not end. The socket and context
    // are released only after it, because the thread uses both.
    stopping_ = true;
    thread_.join();
    close(listen_fd_);
    SSL_CTX_free(ctx_);
  }

  int port() const { return port_; }
  std::string origin() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "https://" + origin() + path; }
  int connections() const { return connections_; }
  std::vector<std::string> targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

 private:
  void serve() {
    while (!stopping_) {
      const int fd = accept_until(listen_fd_, stopping_);
      if (fd < 0) continue;
      // Counted before the handshake, so a client that rejects the certificate is counted although
      // it records no target.
      ++connections_;
      serve_one(fd);
      close(fd);
    }
  }

  // Both variants report a closed or failed connection as zero or less, which lets serve_one treat
  // them alike.
  int read_some(SSL* ssl, int fd, char* buf, int len) {
    return plain_ ? static_cast<int>(recv(fd, buf, static_cast<std::size_t>(len), 0)) : SSL_read(ssl, buf, len);
  }
  int write_some(SSL* ssl, int fd, const char* buf, int len) {
    return plain_ ? static_cast<int>(send(fd, buf, static_cast<std::size_t>(len), MSG_NOSIGNAL))
                  : SSL_write(ssl, buf, len);
  }

  void serve_one(int fd) {
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    // In plain mode the handshake is skipped and the SSL object stays unused.
    if (plain_ || SSL_accept(ssl) == 1) {
      std::string head;
      char buf[4096];
      // Reads up to the blank line that ends the headers. The size check stops a client that never
      // sends one; the last read may carry the text slightly past 65536.
      while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const int n = read_some(ssl, fd, buf, sizeof buf);
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
      }
      // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4,
      // "/a". With fewer than two spaces nothing is recorded or answered.
      const std::size_t sp1 = head.find(' ');
      const std::size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
      if (sp2 != std::string::npos) {
        const std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        {
          // Held only for the append, so the handler, which runs on this server thread, may itself
          // call targets().
          std::lock_guard<std::mutex> lock(mutex_);
          targets_.push_back(target);
        }
        const LoopbackReply reply = handler_(target);
        std::size_t sent = 0;
        // A write may accept only part of the bytes, so sending continues from the offset reached.
        while (sent < reply.bytes.size()) {
          const int n = write_some(ssl, fd, reply.bytes.data() + sent, static_cast<int>(reply.bytes.size() - sent));
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
        while (reply.stall && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Sends close_notify, which lets a client tell a finished reply without a length from one
        // that was cut off.
        if (!plain_) SSL_shutdown(ssl);
      }
    }
    // The OpenSSL error queue belongs to the thread, so entries left by a failed handshake would
    // carry over to the next connection.
    ERR_clear_error();
    SSL_free(ssl);
  }

  Handler handler_;
  bool plain_ = false;
  SSL_CTX* ctx_ = nullptr;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  // Guards targets_, which the server thread appends to while the test reads; mutable so that the
  // const reader can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::thread thread_;
};

// A plain-HTTP CONNECT proxy on 127.0.0.1: records each CONNECT target and
// relays the tunnel to it.
class ConnectProxy {
 public:
  ConnectProxy() {
    std::signal(SIGPIPE, SIG_IGN);
    listen_fd_ = listen_loopback(port_);
    thread_ = std::thread([this] { serve(); });
  }
  ConnectProxy(const ConnectProxy&) = delete;
  ConnectProxy& operator=(const ConnectProxy&) = delete;
  ~ConnectProxy() {
    // The same order as in TlsServer: signal, join, then close the socket the thread was polling.
    stopping_ = true;
    thread_.join();
    close(listen_fd_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> request_lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  void serve() {
    while (!stopping_) {
      const int fd = accept_until(listen_fd_, stopping_);
      if (fd < 0) continue;
      tunnel(fd);
      close(fd);
    }
  }

  void tunnel(int client) {
    std::string head;
    char buf[16384];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      const ssize_t n = recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      head.append(buf, static_cast<std::size_t>(n));
    }
    const std::string line = head.substr(0, head.find("\r\n"));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded before the loopback check, so a test can also see requests that the proxy refused
      // to relay.
      lines_.push_back(line);
    }
    // "CONNECT 127.0.0.1:PORT HTTP/1.1": only loopback targets are relayed.
    const std::string prefix = "CONNECT 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) return;
    const int port = std::atoi(line.c_str() + prefix.size());
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      if (server >= 0) close(server);
      return;
    }
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    send(client, established.data(), established.size(), MSG_NOSIGNAL);
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    while (!stopping_) {
      // A timeout leads back to the stopping_ test, so an idle tunnel does not hold up the
      // destructor.
      if (poll(fds, 2, 20) <= 0) continue;
      bool closed = false;
      for (int i = 0; i < 2 && !closed; ++i) {
        // Hang-ups and errors are also passed to recv, whose result of zero or less then closes
        // the tunnel.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = recv(fds[i].fd, buf, sizeof buf, 0);
        // fds[1 - i] is the opposite end. End of stream or a short send on either side ends both
        // directions.
        if (n <= 0 || send(fds[1 - i].fd, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) closed = true;
      }
      if (closed) break;
    }
    close(server);
  }

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::thread thread_;
};

}  // namespace glimmora::testing
