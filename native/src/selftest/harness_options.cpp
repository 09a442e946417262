/*
 * Looks for the table's options in the arguments; table order, not argument order, picks the
 * winner.
 */
#include "selftest/harness_options.h"

#include <algorithm>

namespace glimmora {

std::optional<HarnessMode> find_harness_mode(const std::vector<std::string>& args) {
  for (const HarnessOption& option : kHarnessOptions) {
    if (std::find(args.begin(), args.end(), option.text) != args.end()) return option.mode;
  }
  return std::nullopt;
}

}  // namespace glimmora
