// The harness options: child modes and self-test suites that replace the game
// run when present anywhere in the argument list.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

enum class HarnessMode {
  ChildSmall,
  ChildLarge,
  ChildFail,
  SelfTestNetwork,
  SelfTestInput,
  SelfTestSave,
  SelfTestPhoto,
  SelfTestLog,
  SelfTestMigration,
};

struct HarnessOption {
  std::string_view text;
  HarnessMode mode;
};

// In precedence order: the first option of this table found anywhere in the
// argument list decides the run.
inline constexpr std::array<HarnessOption, 9> kHarnessOptions{{
    {"--network-policy-child-small", HarnessMode::ChildSmall},
    {"--network-policy-child-large", HarnessMode::ChildLarge},
    {"--network-policy-child-fail", HarnessMode::ChildFail},
    {"--self-test-network-policy", HarnessMode::SelfTestNetwork},
    {"--self-test-input-policy", HarnessMode::SelfTestInput},
    {"--self-test-save-policy", HarnessMode::SelfTestSave},
    {"--self-test-photo-policy", HarnessMode::SelfTestPhoto},
    {"--self-test-log-policy", HarnessMode::SelfTestLog},
    {"--self-test-migration-policy", HarnessMode::SelfTestMigration},
}};

// Searches the whole list, program path included, for exact byte-equal
// elements. nullopt means the game runs.
std::optional<HarnessMode> find_harness_mode(const std::vector<std::string>& args);

}  // namespace glimmora
