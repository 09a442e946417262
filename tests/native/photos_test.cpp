// Photo files on disk: guarded writing and loading, the listing, and the
// photo commands over a private data folder.
#include "base/command_bodies.h"
#include "storage/base64.h"
#include "storage/data_dir.h"
#include "storage/photos.h"

#include "storage_fixture.h"

#include <fcntl.h>
#include <unistd.h>

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

constexpr const char* kTinyPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=";
// These texts are compared in full, so a change of wording in the storage code has to be repeated
// here.
constexpr const char* kNotPhotoTarget = "photo target is not a regular file";
constexpr const char* kNotBounded = "save file is not a bounded regular file";
constexpr const char* kNotDir = "path is not a regular directory";

std::string tiny_png() { return *decode_base64(kTinyPng); }

// The defaults stand for a command that never replied: not ok, with an empty text that is not even
// valid JSON. A refusal carries a quoted error text instead.
struct Answer {
  bool ok = false;
  std::string json;  // "" when nothing was answered
};

// Runs one command body and returns its answer.
template <class Body, class... Args>
Answer run(const char* name, Body body, const Args&... args) {
  // Shared with the callback below, so a reply that comes after this function has returned still
  // writes to live memory.
  auto answer = std::make_shared<Answer>();
  CommandRequest request;
  request.name = name;
  // The reply object and its callback have to be in place before the body runs, because the body
  // answers through them.
  request.reply = std::make_shared<CommandReply>();
  request.reply->deliver = [answer](bool ok, std::string json) { *answer = Answer{ok, std::move(json)}; };
  body(request, args...);
  // Copies what was delivered by the time the body returned; a later reply would not show in the
  // result.
  return *answer;
}

// A failed command answers its error as a JSON string, so the expected text is quoted in the same
// way before comparing.
std::string error_json(const std::string& text) { return json_quote(text); }

class PhotoFilesTest : public StorageTest {};

TEST_F(PhotoFilesTest, WritingReplacesFilesAndLinksButNothingElse) {
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("outside/keep.txt"), "KEEP");
  put(at("outside/temp.txt"), "TMP-KEEP");
  put(at("old.png"), "old");
  // hard.png and keep.txt are two names of one file. Opening hard.png and overwriting it in place
  // would therefore destroy "KEEP"; only replacing the folder entry leaves it alone.
  ASSERT_EQ(link(at("outside/keep.txt").c_str(), at("hard.png").c_str()), 0);
  // The same trap at the temporary name: reusing the stale file instead of removing its name would
  // write the image into temp.txt.
  ASSERT_EQ(link(at("outside/temp.txt").c_str(), at("stale.png.tmp").c_str()), 0);
  ASSERT_EQ(symlink(at("outside/keep.txt").c_str(), at("soft.png").c_str()), 0);
  ASSERT_EQ(mkdir(at("dir.png").c_str(), 0777), 0);
  // A folder that is not empty occupies the temporary name, so the write has to give up before
  // blocked.png comes into being, and must not clear the folder away.
  ASSERT_EQ(mkdir(at("blocked.png.tmp").c_str(), 0777), 0);
  put(at("blocked.png.tmp/keep.txt"), "KEEP");

  struct Case {
    const char* name;
    const char* error;  // "" when the image is written
    char after;         // the entry afterwards: 'f' the image, else as StorageTest::kind
  };
  const Case cases[] = {
      {"fresh.png", "", 'f'},
      {"old.png", "", 'f'},
      {"hard.png", "", 'f'},     // the folder's entry is replaced, its other name keeps its bytes
      {"stale.png", "", 'f'},    // a stale hard-linked temporary is removed as a name
      {"soft.png", kNotPhotoTarget, 'l'},
      {"dir.png", kNotPhotoTarget, 'd'},
      {"blocked.png", "temporary file leaf is not a regular file", '-'},
  };
  for (const Case& c : cases) {
    FileResult<> written = write_photo_file(at(c.name), tiny_png());
    EXPECT_EQ(written ? "" : error_to_text(written.error()), c.error) << c.name;
    // The entry is checked after refusals too: a link must still be a link, a folder a folder, and
    // '-' means that nothing was created.
    EXPECT_EQ(kind(at(c.name)), c.after) << c.name;
    if (c.after == 'f') {
      EXPECT_EQ(get(at(c.name)), tiny_png()) << c.name;
    }
  }
  // The bytes behind the links are compared last, after every write has had its chance to reach
  // them.
  EXPECT_EQ(get(at("outside/keep.txt")), "KEEP");
  EXPECT_EQ(get(at("outside/temp.txt")), "TMP-KEEP");
  EXPECT_EQ(kind(at("stale.png.tmp")), '-');
  EXPECT_EQ(get(at("blocked.png.tmp/keep.txt")), "KEEP");
}

TEST_F(PhotoFilesTest, LoadingNeedsABoundedRegularFileThatIsAPng) {
  put(at("good.png"), tiny_png());
  put(at("tiny.png"), std::string(44, '\0'));
  // 45 bytes is the length of a PNG signature, an IHDR and an empty IEND, so this file is long
  // enough and fails by its content.
  put(at("zeros.png"), std::string(45, '\0'));
  ASSERT_EQ(symlink(at("good.png").c_str(), at("link.png").c_str()), 0);
  ASSERT_EQ(mkdir(at("dir.png").c_str(), 0777), 0);
  const int fd = open(at("huge.png").c_str(), O_WRONLY | O_CREAT, 0666);
  ASSERT_GE(fd, 0);
  // One byte over 48 MiB (50,331,648). The expected error is the one about the file, not the PNG
  // structure, so the size is judged before the content.
  ASSERT_EQ(ftruncate(fd, 50'331'649), 0);  // sparse: costs no disk space
  close(fd);

  // link.png points to a valid image and is still refused, which shows that the link is not
  // followed. The absent file passes on the system's own error text.
  const std::pair<const char*, const char*> cases[] = {
      {"good.png", ""},
      {"tiny.png", "invalid png structure"},
      {"zeros.png", "invalid png structure"},
      {"huge.png", kNotBounded},
      {"link.png", kNotBounded},
      {"dir.png", kNotBounded},
      {"absent.png", "No such file or directory (os error 2)"},
  };
  for (const auto& [name, error] : cases) {
    TextResult<std::string> loaded = load_photo_file(at(name));
    EXPECT_EQ(loaded ? "" : loaded.error(), error) << name;
  }
  EXPECT_EQ(load_photo_file(at("good.png")).value(), tiny_png());
}

TEST_F(PhotoFilesTest, ListingKeepsRegularPhotoFilesOfAPhotosSizeInOrder) {
  // These bytes are no PNG, yet the files are listed: the listing goes by name, type and size and
  // leaves the content to loading.
  const std::string f45(45, 'x');
  for (const char* name : {"glimmora_004.png", "glimmora_001.png", "glimmora_002.png", "wrong.PNG", "bad name.png"}) {
    put(at(name), f45);
  }
  // One byte below the smallest size listed. The name is valid, so only the size can keep it out.
  put(at("tiny.png"), std::string(44, 'x'));
  ASSERT_EQ(mkdir(at("glimmora_003.png").c_str(), 0777), 0);
  ASSERT_EQ(symlink(at("glimmora_001.png").c_str(), at("glimmora_005.png").c_str()), 0);

  const std::size_t all = SIZE_MAX;
  EXPECT_EQ(list_photo_names(root_, all, all),
            (std::vector<std::string>{"glimmora_001.png", "glimmora_002.png", "glimmora_004.png"}));
  // With room for two, the greatest names stay and glimmora_001.png is dropped, still in ascending
  // order.
  EXPECT_EQ(list_photo_names(root_, all, 2), (std::vector<std::string>{"glimmora_002.png", "glimmora_004.png"}));
  EXPECT_TRUE(list_photo_names(root_, 0, all).empty());
  EXPECT_TRUE(list_photo_names(at("missing"), all, all).empty());
  EXPECT_TRUE(list_photo_names(at("glimmora_005.png"), all, all).empty()) << "a link is not listed through";
}

class PhotoCommandsTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    ASSERT_EQ(mkdir(at("data").c_str(), 0777), 0);
    put(at("data/.glimmora-test-profile"), "");
    // The commands take no folder argument, so they find the data folder through this variable.
    // The photos folder is deliberately not made here: the round trip checks when it appears.
    env_.set(kTestDataDirEnv, at("data").c_str());
  }
  std::string photos() const { return at("data/photos"); }
  // A member, so that the setting lasts through the test body; a local in SetUp would be destroyed
  // before the test began.
  EnvScope env_;
};

TEST_F(PhotoCommandsTest, SaveListLoadDeleteRoundTrip) {
  EXPECT_EQ(run("list_photos", cmd_list_photos).json, "[]");
  EXPECT_EQ(kind(photos()), '-') << "listing creates nothing";

  // Saving takes a bare stem and adds ".png" itself, while loading and deleting take the full file
  // name.
  Answer saved = run("save_png", cmd_save_png, std::string(kTinyPng), std::string("snap_1"));
  EXPECT_TRUE(saved.ok);
  EXPECT_EQ(saved.json, json_quote(photos() + "/snap_1.png"));
  EXPECT_EQ(get(photos() + "/snap_1.png"), tiny_png());
  EXPECT_TRUE(run("save_png", cmd_save_png, std::string(kTinyPng), std::string("a")).ok);

  // "a" was saved second but is listed first: the order comes from the names, not from the time of
  // saving.
  EXPECT_EQ(run("list_photos", cmd_list_photos).json, "[\"a.png\",\"snap_1.png\"]");
  Answer loaded = run("load_photo", cmd_load_photo, std::string("snap_1.png"));
  EXPECT_TRUE(loaded.ok);
  // Loading answers base64 text, not raw bytes. It equals the text that was saved because encoding
  // the decoded image gives the same characters back.
  EXPECT_EQ(loaded.json, json_quote(kTinyPng));

  Answer deleted = run("delete_photo", cmd_delete_photo, std::string("snap_1.png"));
  EXPECT_TRUE(deleted.ok);
  EXPECT_EQ(deleted.json, "null");
  // The second deletion finds no file. A missing photo gets the same text as an entry of the wrong
  // type.
  EXPECT_EQ(run("delete_photo", cmd_delete_photo, std::string("snap_1.png")).json,
            error_json("photo is not a regular file"));
  EXPECT_EQ(run("list_photos", cmd_list_photos).json, "[\"a.png\"]");
}

TEST_F(PhotoCommandsTest, RefusalsAnswerTheirTextAndChangeNothing) {
  ASSERT_EQ(mkdir(photos().c_str(), 0777), 0);
  ASSERT_EQ(mkdir((photos() + "/taken.png").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((photos() + "/folder.png").c_str(), 0777), 0);
  put(at("outside.png"), tiny_png());
  // The link's target is a valid image, so loading through it would succeed if links were
  // followed.
  ASSERT_EQ(symlink(at("outside.png").c_str(), (photos() + "/linked.png").c_str()), 0);
  const std::string good = kTinyPng;
  const std::string long_stem(81, 'a');

  struct Case {
    Answer answer;
    const char* error;
  };
  // The commands run while this array is being filled, in the order written; the loop below only
  // compares their answers. Saving refuses "x.png" because it expects a stem, and loading refuses
  // "snap" because it expects a file name.
  const Case cases[] = {
      {run("save_png", cmd_save_png, good, std::string("../x")), "invalid photo name"},
      {run("save_png", cmd_save_png, good, std::string("a/b")), "invalid photo name"},
      {run("save_png", cmd_save_png, good, std::string("")), "invalid photo name"},
      {run("save_png", cmd_save_png, good, long_stem), "invalid photo name"},
      {run("save_png", cmd_save_png, good, std::string("caf\xc3\xa9")), "invalid photo name"},
      {run("save_png", cmd_save_png, good, std::string("x.png")), "invalid photo name"},
      {run("save_png", cmd_save_png, std::string("dGV4dA=="), std::string("text")), "invalid png structure"},
      {run("save_png", cmd_save_png, std::string("dGV4dA="), std::string("text")), "invalid png payload size"},
      {run("save_png", cmd_save_png, good, std::string("taken")), kNotPhotoTarget},
      {run("save_png", cmd_save_png, good, std::string("linked")), kNotPhotoTarget},
      {run("load_photo", cmd_load_photo, std::string("snap")), "invalid photo name"},
      {run("load_photo", cmd_load_photo, std::string("../outside.png")), "invalid photo name"},
      {run("load_photo", cmd_load_photo, long_stem + ".png"), "invalid photo name"},
      {run("load_photo", cmd_load_photo, std::string("linked.png")), kNotBounded},
      {run("delete_photo", cmd_delete_photo, std::string("a.PNG")), "invalid photo name"},
      {run("delete_photo", cmd_delete_photo, std::string("linked.png")), "photo is not a regular file"},
      {run("delete_photo", cmd_delete_photo, std::string("folder.png")), "photo is not a regular file"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(cases[i].answer.ok) << i;
    EXPECT_EQ(cases[i].answer.json, error_json(cases[i].error)) << i;
  }
  EXPECT_EQ(kind(photos() + "/linked.png"), 'l');
  EXPECT_EQ(kind(photos() + "/folder.png"), 'd');
  EXPECT_EQ(get(at("outside.png")), tiny_png());
  // The two folders and the link are not listed, and the refused saves left no photo behind.
  EXPECT_EQ(run("list_photos", cmd_list_photos).json, "[]");
}

TEST_F(PhotoCommandsTest, APhotosFolderThatIsALinkFailsEveryCommand) {
  ASSERT_EQ(mkdir(at("elsewhere").c_str(), 0777), 0);
  // A valid photo under a valid name waits behind the link, so loading and deleting would succeed
  // if the photos folder were followed.
  put(at("elsewhere/keep.png"), tiny_png());
  ASSERT_EQ(symlink(at("elsewhere").c_str(), photos().c_str()), 0);
  const std::string dir_error = error_json(kNotDir);
  EXPECT_EQ(run("save_png", cmd_save_png, std::string(kTinyPng), std::string("keep")).json, dir_error);
  EXPECT_EQ(run("load_photo", cmd_load_photo, std::string("keep.png")).json, dir_error);
  EXPECT_EQ(run("delete_photo", cmd_delete_photo, std::string("keep.png")).json, dir_error);
  EXPECT_EQ(run("open_photos", cmd_open_photos).json, dir_error);
  // Listing is the exception: it answers an empty list where the other commands answer an error.
  EXPECT_EQ(run("list_photos", cmd_list_photos).json, "[]");
  EXPECT_EQ(get(at("elsewhere/keep.png")), tiny_png());
  EXPECT_EQ(kind(photos()), 'l');
}

}  // namespace
}  // namespace glimmora
