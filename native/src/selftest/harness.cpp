/*
 * Runs one harness mode through to its exit status. Child modes write a fixed payload and return
 * at once; the other modes run a suite, whose bool result becomes a GREEN or FAILED line and
 * status 0 or 2. A mode missing from the suite switches counts as a failure with an empty area
 * name.
 */
#include "selftest/harness.h"

#include "selftest/suites.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace glimmora {

namespace {

int write_child_payload(const std::string& bytes, int status) {
  // One write of all bytes; a failure is ignored and the status stands.
  if (!bytes.empty()) {
    ssize_t ignored = write(STDOUT_FILENO, bytes.data(), bytes.size());
    (void)ignored;
  }
  return status;
}

struct SuiteInfo {
  const char* area;
  int count;
};

// The counts are fixed here and printed as given, since a suite returns only a bool; a suite that
// gains checks needs its number changed too.
SuiteInfo suite_info(HarnessMode mode) {
  switch (mode) {
    case HarnessMode::SelfTestNetwork: return {"NETWORK", 24};
    case HarnessMode::SelfTestInput: return {"INPUT", 23};
    case HarnessMode::SelfTestSave: return {"SAVE", 105};
    case HarnessMode::SelfTestPhoto: return {"PHOTO", 71};
    case HarnessMode::SelfTestLog: return {"LOG", 33};
    case HarnessMode::SelfTestMigration: return {"MIGRATION", 24};
    default: return {"", 0};
  }
}

bool run_suite(HarnessMode mode) {
  switch (mode) {
    case HarnessMode::SelfTestNetwork: return self_test_network_policy();
    case HarnessMode::SelfTestInput: return self_test_input_policy();
    case HarnessMode::SelfTestSave: return self_test_save_policy();
    case HarnessMode::SelfTestPhoto: return self_test_photo_policy();
    case HarnessMode::SelfTestLog: return self_test_log_policy();
    case HarnessMode::SelfTestMigration: return self_test_migration_policy();
    default: return false;
  }
}

}  // namespace

// One byte over kChildResponseCap (64), so the smallest reply that the capped read must refuse.
std::string child_large_payload() { return std::string(65, 'X'); }

int run_harness_mode(HarnessMode mode) {
  // A closed output pipe must not kill a harness run before it exits.
  std::signal(SIGPIPE, SIG_IGN);
  switch (mode) {
    case HarnessMode::ChildSmall: return write_child_payload("OK", 0);
    case HarnessMode::ChildLarge: return write_child_payload(child_large_payload(), 0);
    // No output and a nonzero status, which run_child_status reports as "exit status: 7".
    case HarnessMode::ChildFail: return write_child_payload("", 7);
    default: break;
  }
  const SuiteInfo info = suite_info(mode);
  const bool passed = run_suite(mode);
  if (passed) {
    std::printf("%s POLICY GREEN (%d/%d)\n", info.area, info.count, info.count);
  } else {
    std::printf("%s POLICY FAILED\n", info.area);
  }
  std::fflush(stdout);
  return passed ? 0 : 2;
}

}  // namespace glimmora
