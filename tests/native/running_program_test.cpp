// The running program's file on disk: the kernel's " (deleted)" mark taken
// off, and what stands at the path after the file was replaced or removed.
#include "base/running_program.h"

#include "storage_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::StorageTest;

TEST(RunningProgram, DeletedMarkTakenOffTheEndOnly) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"/opt/g/glimmora (deleted)", "/opt/g/glimmora"},
      {"/opt/g/glimmora", std::nullopt},
      {"/opt/g (deleted)/glimmora", std::nullopt},  // a folder's name, not the kernel's mark
      {"/opt/x (deleted) (deleted)", "/opt/x (deleted)"},
      {" (deleted)", std::nullopt},  // no path before it
      {"/opt/glimmora(deleted)", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(without_deleted_mark(text), want) << text;
}

class RunningProgramTest : public StorageTest {
 protected:
  void program(const std::string& path, mode_t mode = 0755) {
    put(path, "#!/bin/sh\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  static FileIdentity identity(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return {st.st_dev, st.st_ino};
  }
};

TEST_F(RunningProgramTest, AReplacedProgramIsTheFileThatStandsThereNow) {
  const std::string game = at("glimmora");
  program(game);
  const FileIdentity running = identity(game);
  EXPECT_EQ(program_on_disk(game, running), game) << "still in place";

  // An upgrade: a new file renamed over the running one.
  program(at("glimmora.new"));
  ASSERT_EQ(rename(at("glimmora.new").c_str(), game.c_str()), 0);
  EXPECT_EQ(program_on_disk(game + " (deleted)", running), game);

  // What stands there now is no program, or nothing does.
  ASSERT_EQ(chmod(game.c_str(), 0644), 0);
  EXPECT_EQ(program_on_disk(game + " (deleted)", running), std::nullopt) << "not executable";
  ASSERT_EQ(unlink(game.c_str()), 0);
  ASSERT_EQ(mkdir(game.c_str(), 0755), 0);
  EXPECT_EQ(program_on_disk(game + " (deleted)", running), std::nullopt) << "a folder";
  ASSERT_EQ(rmdir(game.c_str()), 0);
  EXPECT_EQ(program_on_disk(game + " (deleted)", running), std::nullopt) << "removed";
}

TEST_F(RunningProgramTest, AProgramNamedWithTheMarkIsItself) {
  const std::string odd = at("odd (deleted)");
  program(odd);
  program(at("odd"));
  EXPECT_EQ(program_on_disk(odd, identity(odd)), odd) << "its own name, not another file's";
}

}  // namespace
}  // namespace glimmora
