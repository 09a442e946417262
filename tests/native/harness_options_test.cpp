/*
 * Checks how the command line selects a harness mode. find_harness_mode compares whole arguments
 * with the texts in kHarnessOptions, and the earliest table entry found anywhere in the arguments
 * wins. An empty result means that no mode was asked for, so ordinary arguments must never match
 * by accident.
 */
#include "selftest/harness_options.h"

#include <gtest/gtest.h>

namespace glimmora {
namespace {

using Args = std::vector<std::string>;

TEST(HarnessOptions, EachOptionSelectsItsMode) {
  // Loops over the table itself, so a new entry is covered at once. Two entries with the same text
  // but different modes would fail here, since only the first can be found.
  for (const HarnessOption& option : kHarnessOptions) {
    EXPECT_EQ(find_harness_mode({"glimmora", std::string(option.text)}), option.mode) << option.text;
    // Position does not matter, and other arguments are ignored.
    EXPECT_EQ(find_harness_mode({"glimmora", "--x", std::string(option.text), "y"}), option.mode) << option.text;
  }
}

// Reordering the table changes which mode wins when several options are given, and these pairs pin
// that order. The first two cases swap the arguments and expect the same mode.
TEST(HarnessOptions, TableOrderDecidesNotArgumentOrder) {
  struct Case {
    Args args;
    HarnessMode want;
    const char* why;
  };
  const Case cases[] = {
      {{"g", "--self-test-log-policy", "--network-policy-child-fail"}, HarnessMode::ChildFail, "child-fail precedes log"},
      {{"g", "--network-policy-child-fail", "--self-test-log-policy"}, HarnessMode::ChildFail, "either order"},
      {{"g", "--self-test-migration-policy", "--self-test-network-policy"}, HarnessMode::SelfTestNetwork, "first suite"},
      {{"g", "--network-policy-child-large", "--network-policy-child-small"}, HarnessMode::ChildSmall, "small first"},
      {{"g", "--self-test-photo-policy", "--self-test-save-policy"}, HarnessMode::SelfTestSave, "save before photo"},
      {{"--self-test-input-policy"}, HarnessMode::SelfTestInput, "the program path counts like any element"},
  };
  for (const Case& c : cases) EXPECT_EQ(find_harness_mode(c.args), c.want) << c.why;
}

// A match has to be exact: no added value, single dash, other case, shortened text or trailing
// space.
TEST(HarnessOptions, NearMissesStartTheGame) {
  const Args cases[] = {
      {},
      {"glimmora"},
      {"glimmora", "--unknown", "file.txt"},
      {"glimmora", "--self-test-log-policy=1"},
      {"glimmora", "-self-test-log-policy"},
      {"glimmora", "--Self-Test-Log-Policy"},
      {"glimmora", "--self-test-log-polic"},
      {"glimmora", "--self-test-log-policy "},
      {"glimmora", "--self-test-log-policyx"},
      {"glimmora", "--network-policy-child"},
  };
  for (const Args& args : cases) {
    // The argument list can be empty, so the size is checked before the second element is read for
    // the message.
    EXPECT_EQ(find_harness_mode(args), std::nullopt) << (args.size() > 1 ? args[1] : "(empty)");
  }
}

}  // namespace
}  // namespace glimmora
