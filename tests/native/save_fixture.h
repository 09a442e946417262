// Shared by the save, reset and migration tests: a private data folder that
// the store resolves through the test override, with the store's process-wide
// flag and cache put back after each test.
#pragma once

#include "storage/data_dir.h"
#include "storage/save_payload.h"
#include "storage/save_store.h"

#include "storage_fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace glimmora::testing_storage {

class SaveStoreTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    put(at(kTestProfileMarker), "");
    env_.set(kTestDataDirEnv, root_.c_str());
    reset_in_progress().store(false);
    save_cache_clear();
  }
  void TearDown() override {
    reset_in_progress().store(false);
    save_cache_clear();
    StorageTest::TearDown();
  }

  // The names in `dir`, sorted; empty when it does not exist.
  static std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string checkpoint_text(std::uint64_t seq, const std::string& cur, const char* prev = nullptr) {
    std::string out = "{\"cur\":" + std::to_string(fnv1a_64(cur)) + ",\"prev\":";
    out += prev ? std::to_string(fnv1a_64(prev)) : "null";
    return out + ",\"seq\":" + std::to_string(seq) + "}";
  }

  EnvScope env_;
};

}  // namespace glimmora::testing_storage
