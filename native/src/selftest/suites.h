// The six self-test suites. Each returns true when every one of its checks
// held. Main thread of a harness run.
#pragma once

#include <cstddef>
#include <vector>

namespace glimmora {

bool self_test_network_policy();
bool self_test_input_policy();
bool self_test_save_policy();
bool self_test_photo_policy();
bool self_test_log_policy();
bool self_test_migration_policy();

// The results of one suite part, in the order its checks run.
class CheckList {
 public:
  void add(bool held) { results_.push_back(held); }
  std::size_t size() const { return results_.size(); }
  bool all() const {
    for (const bool held : results_) {
      if (!held) return false;
    }
    return true;
  }

 private:
  std::vector<bool> results_;
};

// A part passes when it produced exactly `count` results, all true.
inline bool part_passed(const CheckList& checks, std::size_t count) {
  return checks.size() == count && checks.all();
}

}  // namespace glimmora
