/*
 * Runs the file helpers of the save folder against entries that are not what their names suggest,
 * and checks both the answer and what is left on disk. The main test crosses each helper with five
 * kinds of odd entry, each in a folder of its own, while a shared "outside" folder shows whether a
 * link was followed. Smaller tests cover hard links, paths without a leaf or with a NUL byte,
 * folder creation and removal of a tree. The bounded read is tested on real files and on a source
 * in memory that can give short reads and errors.
 */
#include "storage/bounded_read.h"
#include "storage/crash_log.h"
#include "storage/safe_files.h"

#include "storage_fixture.h"

#include <cerrno>
#include <functional>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::StorageTest;

constexpr const char* kNotDir = "path is not a regular directory";
constexpr const char* kNotFile = "save path is not a regular file";
constexpr const char* kTemp = "temporary file leaf is not a regular file";
constexpr const char* kBound = "save file is not a bounded regular file";
constexpr const char* kReset = "reset target is not a regular file or directory";
constexpr const char* kLog = "crash.log is not a regular file";

// Success becomes the empty string, so a single comparison checks both whether a call failed and
// its exact message.
std::string text_of(const FileResult<>& result) { return result ? "" : error_to_text(result.error()); }
// Drops the value and keeps the error, so helpers with different result types fit the one
// signature of EntryPointCase::run.
template <class T>
FileResult<> status(const FileResult<T>& result) {
  if (result) return Done{};
  return result.error();
}

// The entry kinds that must never be followed, blocked on or mistaken for a
// file, in this column order.
enum Kind { kLinkToFile, kLinkToDir, kPipe, kFolder, kDangling, kKinds };
// Indexed by Kind, so the names must stay in the order of the enum.
const char* const kKindNames[kKinds] = {"link to a file", "link to a folder", "pipe", "folder", "dangling link"};

struct Outcome {
  const char* error;  // "" for success
  char after;         // the entry afterwards ('=' unchanged, else as in kind())
};

// One row of the table: a helper, the name under which it meets the odd entry, and the result
// wanted for each Kind. The outcomes are found by position, so a new Kind needs a new column in
// every row.
struct EntryPointCase {
  const char* what;
  const char* entry;  // the name given the odd entry in the case's folder
  std::function<FileResult<>(const std::string& dir, const std::string& entry)> run;
  Outcome outcome[kKinds];
};

class SafeFilesTest : public StorageTest {
 protected:
  // A fresh folder holding `name` of the given kind; links point into
  // "outside", whose files must survive every case.
  std::string scene(int index, Kind k, const std::string& name) {
    // Index 3 with kPipe, which is 2, gives "case3-2". No two cases share a folder, so what one
    // leaves behind cannot affect the next.
    const std::string dir = at("case" + std::to_string(index) + "-" + std::to_string(k));
    EXPECT_EQ(mkdir(dir.c_str(), 0777), 0);
    const std::string entry = dir + "/" + name;
    switch (k) {
      case kLinkToFile: EXPECT_EQ(symlink(at("outside/keep.txt").c_str(), entry.c_str()), 0); break;
      case kLinkToDir: EXPECT_EQ(symlink(at("outside").c_str(), entry.c_str()), 0); break;
      // Nobody holds the other end, so a helper that opened the pipe for a plain blocking read
      // would hang the test instead of failing it.
      case kPipe: EXPECT_EQ(mkfifo(entry.c_str(), 0666), 0); break;
      case kFolder:
        EXPECT_EQ(mkdir(entry.c_str(), 0777), 0);
        // The file makes the folder non-empty: a plain rmdir cannot remove it, and a helper that
        // refuses the folder can be checked for leaving its content alone.
        put(entry + "/keep.txt", "KEEP");
        break;
      // To a check that follows links this name looks absent. Only one that looks at the entry
      // itself sees that something is there.
      case kDangling: EXPECT_EQ(symlink(at("nowhere").c_str(), entry.c_str()), 0); break;
      default: break;
    }
    return dir;
  }
};

TEST_F(SafeFilesTest, EveryEntryPointRefusesOrRemovesOddEntriesWithoutFollowingThem) {
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("outside/keep.txt"), "KEEP");
  // The columns are link to file, link to folder, pipe, folder and dangling link. Helpers that
  // clear a temporary name remove a link as itself but refuse a pipe or a folder, and only
  // remove_reset_target takes a folder away. Where the entry is the temporary sibling, success
  // leaves '-' because the new file was renamed from that name to state.json.
  const std::vector<EntryPointCase> cases = {
      {"ensure_regular_dir", "entry",
       [](auto&, auto& e) { return ensure_regular_dir(e, false); },
       {{kNotDir, '='}, {kNotDir, '='}, {kNotDir, '='}, {"", '='}, {kNotDir, '='}}},
      {"ensure_regular_dir creating", "entry",
       [](auto&, auto& e) { return ensure_regular_dir(e, true); },
       {{kNotDir, '='}, {kNotDir, '='}, {kNotDir, '='}, {"", '='}, {kNotDir, '='}}},
      {"check_regular_or_absent", "entry",
       [](auto&, auto& e) { return status(check_regular_or_absent(e)); },
       {{kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}}},
      {"clear_stale_temp", "entry",
       [](auto&, auto& e) { return clear_stale_temp(e); },
       {{"", '-'}, {"", '-'}, {kTemp, '='}, {kTemp, '='}, {"", '-'}}},
      {"write_temp_file", "entry",
       [](auto&, auto& e) { return write_temp_file(e, "NEW"); },
       {{"", 'f'}, {"", 'f'}, {kTemp, '='}, {kTemp, '='}, {"", 'f'}}},
      {"write_file_atomic onto the entry", "entry",
       [](auto&, auto& e) { return write_file_atomic(e, "NEW"); },
       {{kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}}},
      {"write_file_atomic with the entry as its temporary sibling", "state.json.tmp",
       [](auto& d, auto&) { return write_file_atomic(d + "/state.json", "NEW"); },
       {{"", '-'}, {"", '-'}, {kTemp, '='}, {kTemp, '='}, {"", '-'}}},
      {"rename_checked onto the entry", "entry",
       [](auto& d, auto& e) {
         // The source is a proper file made in the same folder, so the refusal can only be due to
         // the entry at the destination.
         put(d + "/source", "SRC");
         return rename_checked(d + "/source", e);
       },
       {{kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}}},
      {"rename_checked from the entry", "entry",
       [](auto& d, auto& e) { return rename_checked(e, d + "/fresh"); },
       {{kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}, {kNotFile, '='}}},
      {"read_bounded_regular_file", "entry",
       [](auto&, auto& e) { return status(read_bounded_regular_file(e, 100)); },
       {{kBound, '='}, {kBound, '='}, {kBound, '='}, {kBound, '='}, {kBound, '='}}},
      {"remove_reset_target", "entry",
       [](auto&, auto& e) { return remove_reset_target(e); },
       {{"", '-'}, {"", '-'}, {kReset, '='}, {"", '-'}, {"", '-'}}},
      {"append_crash_log", "crash.log",
       [](auto&, auto& e) { return append_crash_log(e, "x", 1); },
       {{kLog, '='}, {kLog, '='}, {kLog, '='}, {kLog, '='}, {kLog, '='}}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const EntryPointCase& c = cases[i];
    for (int k = 0; k < kKinds; ++k) {
      SCOPED_TRACE(std::string(c.what) + " on a " + kKindNames[k]);
      const std::string dir = scene(static_cast<int>(i), static_cast<Kind>(k), c.entry);
      const std::string entry = dir + "/" + c.entry;
      // Taken before the helper runs, as the value that '=' in the table stands for.
      const char before = kind(entry);
      const Outcome& want = c.outcome[k];
      EXPECT_EQ(text_of(c.run(dir, entry)), want.error);
      EXPECT_EQ(kind(entry), want.after == '=' ? before : want.after);
      if (kind(entry) == 'd' && k == kFolder) {
        EXPECT_EQ(get(entry + "/keep.txt"), "KEEP");
      }
      // A regular file at the entry's name occurs only where write_temp_file removed a link and
      // wrote its own file there. Holding "NEW" shows that the bytes went into that file and not
      // through the link.
      if (kind(entry) == 'f') {
        EXPECT_EQ(get(entry), "NEW");
      }
      if (std::string(c.entry) == "state.json.tmp" && *want.error == '\0') {
        EXPECT_EQ(get(dir + "/state.json"), "NEW");
      }
      // For an atomic write onto the entry this is the name of its temporary sibling, so a refused
      // write must not leave one either.
      EXPECT_EQ(kind(entry + ".tmp"), '-') << "no temporary file is left behind";
      // Checked after every case, since the links of all scenes lead to this one file and folder.
      EXPECT_EQ(get(at("outside/keep.txt")), "KEEP");
      EXPECT_EQ(kind(at("outside")), 'd');
    }
  }
}

TEST_F(SafeFilesTest, AtomicWriteReplacesOnlyTheNameItWasGiven) {
  put(at("other"), "OLD");
  // Both names now share one file. Writing into state.json in place would change "other" as well,
  // while a rename over the name leaves the old file to its other name.
  ASSERT_EQ(link(at("other").c_str(), at("state.json").c_str()), 0);
  put(at("elsewhere"), "TMP-KEEP");
  // The same trap at the temporary name: opening and truncating the stale entry would wipe
  // "elsewhere", so it has to be unlinked and a new file created.
  ASSERT_EQ(link(at("elsewhere").c_str(), at("state.json.tmp").c_str()), 0);

  ASSERT_TRUE(write_file_atomic(at("state.json"), "NEW"));
  EXPECT_EQ(get(at("state.json")), "NEW");
  EXPECT_EQ(get(at("other")), "OLD") << "the hard link's other name keeps the old bytes";
  EXPECT_EQ(get(at("elsewhere")), "TMP-KEEP") << "a stale temporary link is removed as a link";
  EXPECT_EQ(kind(at("state.json.tmp")), '-');

  ASSERT_TRUE(write_file_atomic(at("state.json"), ""));
  EXPECT_EQ(get(at("state.json")), "") << "an empty file is a file like any other";
}

TEST_F(SafeFilesTest, TemporarySiblingAndPathsWithoutLeaf) {
  // Trailing slashes and a last "." are dropped before the suffix is added, so "d/x/." gives
  // "d/x.tmp". A path that is empty, or ends in the root, "." alone or "..", names no file and has
  // no sibling.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"state.json", "state.json.tmp"},
      {"/d/state.json", "/d/state.json.tmp"},
      {"d/x/", "d/x.tmp"},
      {"d/x/.", "d/x.tmp"},
      {"/", std::nullopt},
      {"d/..", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(temp_sibling(path), want) << path;
  // "sub" does not exist, yet the answer is about the leaf and not about a missing folder.
  EXPECT_EQ(text_of(write_file_atomic(at("sub/.."), "X")), "file path has no leaf");
  EXPECT_EQ(text_of(write_file_atomic("/", "X")), "file path has no leaf");
}

TEST_F(SafeFilesTest, PathsHoldingNulAreRefusedBeforeAnyCall) {
  put(at("a"), "KEEP");
  // The NUL is added as a one-character string because a literal would end there. A system call
  // would also stop at it and act on "a", so without the check the write would replace that file
  // and the reset would delete it.
  const std::string path = at("a") + std::string(1, '\0') + "b";
  EXPECT_EQ(text_of(write_file_atomic(path, "X")), "path contains a NUL byte");
  EXPECT_EQ(text_of(status(read_bounded_regular_file(path, 10))), "path contains a NUL byte");
  EXPECT_EQ(text_of(remove_reset_target(path)), "path contains a NUL byte");
  EXPECT_EQ(get(at("a")), "KEEP");
}

TEST_F(SafeFilesTest, EnsureRegularDirCreatesMissingAncestorsAndAcceptsLinkedOnes) {
  // Without the create flag a missing folder is an error, and the next line checks that it was not
  // made anyway.
  EXPECT_EQ(text_of(ensure_regular_dir(at("missing"), false)), "No such file or directory (os error 2)");
  EXPECT_EQ(kind(at("missing")), '-');

  ASSERT_TRUE(ensure_regular_dir(at("a/b/c"), true));
  EXPECT_EQ(kind(at("a/b/c")), 'd');
  ASSERT_TRUE(ensure_regular_dir(at("a/b/c"), true)) << "an existing folder is accepted";

  ASSERT_EQ(symlink(at("a").c_str(), at("linked").c_str()), 0);
  // Only the last part of the path must be a real folder. The links refused in the table above
  // stood at the leaf, while here the link is on the way, and the new folders appear under "a".
  ASSERT_TRUE(ensure_regular_dir(at("linked/new/leaf"), true)) << "an ancestor may be a link to a folder";
  EXPECT_EQ(kind(at("a/new/leaf")), 'd');

  put(at("file"), "FILE");
  EXPECT_EQ(text_of(ensure_regular_dir(at("file/below"), true)), "Not a directory (os error 20)");
  EXPECT_EQ(get(at("file")), "FILE");
}

TEST_F(SafeFilesTest, RemoveResetTargetNeverFollowsLinksInsideAFolder) {
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("outside/keep.txt"), "KEEP");
  ASSERT_TRUE(create_dir_all(at("tree/a/b")));
  put(at("tree/a/b/file"), "X");
  // This link sits one level down and the next one directly in the tree, so a removal that checks
  // only its top entry for links would reach the outside folder.
  ASSERT_EQ(symlink(at("outside").c_str(), at("tree/a/escape").c_str()), 0);
  ASSERT_EQ(symlink(at("outside/keep.txt").c_str(), at("tree/file-link").c_str()), 0);

  ASSERT_TRUE(remove_reset_target(at("tree")));
  EXPECT_EQ(kind(at("tree")), '-');
  EXPECT_EQ(get(at("outside/keep.txt")), "KEEP");
  EXPECT_TRUE(remove_reset_target(at("tree"))) << "an absent target is success";
}

TEST_F(SafeFilesTest, BoundedReadOfFiles) {
  put(at("bounded"), "ABCD");
  // Four bytes with a cap of 4 are allowed, so the cap is inclusive. With a cap of 3 the same file
  // is refused as not bounded.
  FileResult<std::string> exact = read_bounded_regular_file(at("bounded"), 4);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact.value(), "ABCD");
  EXPECT_EQ(text_of(status(read_bounded_regular_file(at("bounded"), 3))), kBound);
  EXPECT_EQ(text_of(status(read_bounded_regular_file(at("absent"), 3))), "No such file or directory (os error 2)");
  // A file whose content outgrows what its size said: procfs reports size 0.
  EXPECT_EQ(text_of(status(read_bounded_regular_file("/proc/self/status", 10))),
            "file grew beyond policy while reading");
}

// A byte source over `bytes`, handing out at most `chunk` bytes per call and
// counting how many it handed out.
struct MemorySource {
  explicit MemorySource(std::string b, std::size_t c = 1 << 20, std::vector<int> fails = {})
      : bytes(std::move(b)), chunk(c), fail_first(std::move(fails)) {}
  std::string bytes;
  std::size_t chunk;
  std::size_t given = 0;
  std::vector<int> fail_first;  // errno values returned by the first calls
  // Behaves like read(): the number of bytes given, 0 at the end, or -1 with errno set. Each
  // planned error is used up by one call, so {EINTR, EINTR} fails twice and the third call
  // delivers the data.
  long operator()(char* buffer, std::size_t size) {
    if (!fail_first.empty()) {
      errno = fail_first.front();
      fail_first.erase(fail_first.begin());
      return -1;
    }
    // Limited by the buffer, the chunk and what is left. With 20000 bytes and a chunk of 7 it
    // takes at least 2858 calls, and once all bytes are given n is 0, which means the end.
    const std::size_t n = std::min({size, chunk, bytes.size() - given});
    bytes.copy(buffer, n, given);
    given += n;
    return static_cast<long>(n);
  }
};

TEST(BoundedRead, ReadStepOverByteSources) {
  struct Case {
    const char* why;
    MemorySource source;
    std::uint64_t cap;
    std::string want;  // the bytes, or the error text after "!"
  };
  const std::vector<Case> cases = {
      {"exactly the cap", MemorySource("ABCD"), 4, "ABCD"},
      {"one byte past the cap", MemorySource("ABCDE"), 4, "!file grew beyond policy while reading"},
      {"empty with cap 0", MemorySource(""), 0, ""},
      {"one byte with cap 0", MemorySource("A"), 0, "!file grew beyond policy while reading"},
      {"short reads add up", MemorySource(std::string(20000, 'x'), 7), 20000, std::string(20000, 'x')},
      {"interrupted reads are retried", MemorySource("AB", 1 << 20, {EINTR, EINTR}), 4, "AB"},
      {"a read failure is returned", MemorySource("AB", 1 << 20, {EIO}), 4, "!Input/output error (os error 5)"},
  };
  // Copied because reading changes the source, and the table is const.
  for (Case c : cases) {
    // std::ref passes the source itself, so its position and its remaining errors are kept in one
    // object.
    FileResult<std::string> got = read_bounded_bytes(std::ref(c.source), c.cap);
    EXPECT_EQ(got ? got.value() : "!" + error_to_text(got.error()), c.want) << c.why;
  }
}

TEST(BoundedRead, NeverTakesMoreThanCapPlusOneFromAnEndlessSource) {
  // One MiB is not endless, but it is so far beyond the cap of 10 that the reader must stop by its
  // own count and not at the end of the data.
  MemorySource endless(std::string(1 << 20, 'y'));
  EXPECT_FALSE(read_bounded_bytes(std::ref(endless), 10));
  // Ten bytes allowed plus one: the eleventh is what proves the source too long, and nothing after
  // it needs to be read.
  EXPECT_EQ(endless.given, 11u);
}

}  // namespace
}  // namespace glimmora
