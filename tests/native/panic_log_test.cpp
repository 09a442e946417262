#include "storage/log_entry.h"
#include "storage/panic_log.h"

#include "storage_fixture.h"

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

TEST(PanicLog, ReportText) {
  EXPECT_EQ(format_panic_info({"src/a.cpp", 12, 5, "boom"}), "panicked at src/a.cpp:12:5:\nboom");
  EXPECT_EQ(format_panic_info({"src/a.cpp", 12, 5, std::nullopt}), "panicked at src/a.cpp:12:5");
  EXPECT_EQ(format_log_entry(0, format_panic_info({"a.cpp", 1, 2, "x\ny"})), "[0] panicked at a.cpp:1:2: | x | y\n");
}

class PanicLogTest : public StorageTest {};

TEST_F(PanicLogTest, FolderAndReplacement) {
  EnvScope env;
  env.set("TMPDIR", root_.c_str());
  EXPECT_EQ(panic_log_path(), at("glimmora-panic.log"));

  ASSERT_EQ(mkdir(at("run").c_str(), 0700), 0);
  env.set("XDG_RUNTIME_DIR", at("run").c_str());
  for (const char* tmp : {static_cast<const char*>(nullptr), "", "relative"}) {
    env.set("TMPDIR", tmp);
    EXPECT_EQ(panic_log_path(), at("run/glimmora-panic.log")) << (tmp ? tmp : "(unset)");
  }

  env.set("TMPDIR", root_.c_str());
  put(at("other"), "KEEP");
  ASSERT_EQ(link(at("other").c_str(), at("glimmora-panic.log").c_str()), 0);
  write_panic_log({"a.cpp", 1, 2, "first"});
  write_panic_log({"b.cpp", 3, 4, "second"});
  EXPECT_EQ(get(at("glimmora-panic.log")), "[0] panicked at b.cpp:3:4: | second\n");
  EXPECT_EQ(get(at("other")), "KEEP") << "a hard-linked report is replaced, not written through";
}

}  // namespace
}  // namespace glimmora
