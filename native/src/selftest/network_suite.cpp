// The network suite: the external-address rule, the release-version rule,
// the capped response read and the program's own child processes. Nothing
// here opens a socket.
#include "selftest/child_runs.h"
#include "selftest/suites.h"
#include "services/release_version.h"
#include "services/url_policy.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace glimmora {

namespace {

// Compares rules and readers with tables of expected answers. Addresses and versions are plain
// text cases, response bodies come from memory_source, and the child probes start this program
// again with a special argument. The results of reads and child runs are held in locals until the
// table checks have been added.
struct Case {
  std::string text;
  bool accepted;
};

// Hands out the bytes in pieces as large as the buffer allows, then 0 bytes at the end. The shared
// position lets copies of the callable continue at the same place. The bytes are not copied, so
// their owner must outlive the source.
BodySource memory_source(std::string_view bytes) {
  auto at = std::make_shared<std::size_t>(0);
  return [bytes, at](std::span<char> into) -> SourceRead {
    const std::size_t n = std::min(into.size(), bytes.size() - *at);
    bytes.copy(into.data(), n, *at);
    *at += n;
    return {n, 0};
  };
}

}  // namespace

bool self_test_network_policy() {
  CheckList checks;
  const std::string host = "example.com";
  // Near misses of one good address: the port 70000, for example, is above 65535, the largest a
  // port can be.
  const Case urls[] = {
      {"https://" + host + "/a?b=1", true},
      {"http://" + host, false},
      {"https://" + host + "/\nnext", false},
      {"https://" + std::string(2048, 'x'), false},
      {"https://" + host + ":8443/store?q=1#buy", true},
      {"https://?q=1", false},
      {"https://user@" + host + "/store", false},
      {"https://user:secret@" + host + "/store", false},
      {"https://" + host + "\\@example.org/store", false},
      {"https://" + host + ":70000/store", false},
  };
  // 4294967295 is the largest 32-bit number and passes; one more is refused, as is a leading zero.
  const Case versions[] = {
      {"0.2.16", true},  {"4294967295.0.1", true}, {"1.2", false},            {"1.2.3.4", false},
      {"01.2.3", false}, {"1.a.3", false},         {"4294967296.0.0", false}, {"1..3", false},
  };

  // Reads and child runs first, then the rules in memory; the results keep
  // the listed order.
  const std::string large(65, 'X');
  const BodyRead small_read = read_capped_response(memory_source("OK"));
  const BodyRead large_read = read_capped_response(memory_source(large));
  const ChildProbe small_probe = run_child_probe("--network-policy-child-small");
  const ChildProbe large_probe = run_child_probe("--network-policy-child-large");
  // A status is a failure text, so the child that succeeds must give none.
  const std::optional<std::string> small_status = run_child_status("--network-policy-child-small");
  const std::optional<std::string> fail_status = run_child_status("--network-policy-child-fail");

  for (const Case& url : urls) checks.add(is_allowed_external_url(url.text) == url.accepted);
  for (const Case& version : versions) checks.add(parse_release_version(version.text) == version.accepted);
  checks.add(small_read.ok() && small_read.bytes == "OK");
  checks.add(!large_read.ok());
  checks.add(small_probe.output && *small_probe.output == "OK");
  checks.add(!large_probe.output);
  checks.add(!small_status);
  checks.add(fail_status && fail_status->rfind("child command exited with ", 0) == 0);
  return part_passed(checks, 24);
}

}  // namespace glimmora
