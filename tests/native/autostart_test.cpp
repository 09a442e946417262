// The login item: property-list escaping, the autostart entry's folder and
// Exec quoting (read back the way the desktop reads it), and writing and
// removing the entry.
#include "services/autostart.h"
#include "services/autostart_entry.h"
#include "services/plist_text.h"

#include "storage_fixture.h"

#include <glib.h>

namespace glimmora {
namespace {

using testing_storage::EnvScope;
using testing_storage::StorageTest;

// The refusal texts are pinned word for word, because the tests compare the whole message and not
// merely the fact that a call failed.
constexpr const char* kXmlRefused = "autostart path contains a character XML cannot represent";
constexpr const char* kEntryRefused = "autostart path contains a character the entry cannot represent";

// Folds a result into one string, so a table can keep successes and failures in one column: a
// value stands as it is, an error gets a leading "!". Inside AutostartTest a member of the same
// name hides this template and adds no such mark.
template <class T>
std::string text_of(const TextResult<T>& result) {
  return result ? result.value() : "!" + result.error();
}

TEST(PlistText, EscapesMarkupAndRefusesWhatXmlCannotHold) {
  // An ampersand is escaped even where it already begins an entity, so a single unescape gives
  // back the exact input. Tab, line feed and carriage return are the control characters XML allows
  // and pass unchanged, while 0x01 and 0x0B refuse the whole text.
  const std::pair<std::string, std::string> cases[] = {
      {"/Applications/Glimmora.app", "/Applications/Glimmora.app"},
      {"A&B<C>D", "A&amp;B&lt;C&gt;D"},
      {"\"quoted\" 'path'", "&quot;quoted&quot; &apos;path&apos;"},
      {"&amp;", "&amp;amp;"},
      {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
      {"caf\xc3\xa9 \xf0\x9f\x90\xb8", "caf\xc3\xa9 \xf0\x9f\x90\xb8"},
      {"bad\x01", "!" + std::string(kXmlRefused)},
      {"bad\x0b", "!" + std::string(kXmlRefused)},
      {"bad\xef\xbf\xbe", "!" + std::string(kXmlRefused)},  // U+FFFE
      {"bad\xef\xbf\xbf", "!" + std::string(kXmlRefused)},  // U+FFFF
      {"bad\xff", "!" + std::string(kXmlRefused)},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(text_of(escape_plist_text(in)), out) << in;
}

TEST(PlistText, ComposesTheSevenLines) {
  EXPECT_EQ(text_of(compose_launch_agent_plist("/Users/A&B/<Glimmora>")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\"><dict>\n"
            "<key>Label</key><string>com.glimmora.desktop</string>\n"
            "<key>ProgramArguments</key><array><string>/Users/A&amp;B/&lt;Glimmora&gt;</string></array>\n"
            "<key>RunAtLoad</key><true/>\n"
            "</dict></plist>\n");
  // A refused path yields the error alone, never a partly filled document.
  EXPECT_EQ(text_of(compose_launch_agent_plist("bad\x01")), "!" + std::string(kXmlRefused));
}

TEST(AutostartEntry, FolderFromTheEnvironment) {
  using Opt = std::optional<std::string_view>;
  // Both variables come in as values, with nullopt for unset, so this table leaves the process
  // environment alone and can tell an unset variable from an empty one.
  struct Case {
    Opt xdg;
    Opt home;
    std::string expected;
  };
  // HOME matters only once XDG_CONFIG_HOME has failed to give an absolute path. The last row shows
  // how a HOME that is not UTF-8 is quoted in the error: byte 0xFF as \xFF, the quote and the line
  // feed with a backslash, so the message stays on one line.
  const Case cases[] = {
      {"/cfg", "/home/u", "/cfg/autostart"},
      {"cfg", "/home/u", "/home/u/.config/autostart"},  // a relative XDG_CONFIG_HOME is ignored
      {"", "/home/u", "/home/u/.config/autostart"},
      {std::nullopt, "/home/u", "/home/u/.config/autostart"},
      {"/cfg", std::nullopt, "/cfg/autostart"},  // HOME is not needed
      {std::nullopt, std::nullopt, "!environment variable not found"},
      {std::nullopt, "", "!autostart home folder is not an absolute path"},
      {"rel", "home/u", "!autostart home folder is not an absolute path"},
      {std::nullopt, "/h\xff\"\n", "!environment variable was not valid unicode: \"/h\\xFF\\\"\\n\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_of(autostart_folder(c.xdg, c.home)), c.expected) << c.xdg.value_or("-") << " " << c.home.value_or("-");
  }
}

// Reads the Exec key back as the desktop does: the key file's string
// unescape, the quoting rules of the command line, then "%%" as "%".
std::string exec_argv0(const std::string& entry) {
  GKeyFile* file = g_key_file_new();
  // Stays in place when any step below fails. It can never equal an absolute path, so a broken
  // entry shows up in the caller's comparison.
  std::string argv0 = "!unparsed";
  if (g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gint argc = 0;
    gchar** argv = nullptr;
    // Exactly one argument proves that the quoting kept a path with blanks together as one word.
    if (exec != nullptr && g_shell_parse_argv(exec, &argc, &argv, nullptr) && argc == 1) {
      argv0.clear();
      for (const char* p = argv[0]; *p != '\0'; ++p) {
        argv0 += *p;
        // The first percent sign is already copied, so this skips its twin: "a%%b" reads back as
        // "a%b". Looking at p[1] is within bounds, since at worst it is the terminating zero.
        if (p[0] == '%' && p[1] == '%') ++p;
      }
    }
    // Both calls accept null, so they also run when the key was missing or the command line did
    // not parse.
    g_strfreev(argv);
    g_free(exec);
  }
  g_key_file_free(file);
  return argv0;
}

TEST(AutostartEntry, ExecQuotingReadsBackAsThePath) {
  // Two layers of escaping add up here. The Exec quoting puts a backslash before a quote, dollar,
  // backtick or backslash, then the key file doubles every backslash. A dollar therefore ends up
  // behind two backslashes, and one backslash in the path becomes four, while a percent sign is
  // simply doubled.
  const std::pair<std::string, std::string> quoted[] = {
      {"/opt/glimmora/glimmora", "\"/opt/glimmora/glimmora\""},
      {"/a b/q\"x$y%z`t`\\w", "\"/a b/q\\\\\"x\\\\$y%%z\\\\`t\\\\`\\\\\\\\w\""},
  };
  for (const auto& [path, value] : quoted) EXPECT_EQ(text_of(autostart_exec_value(path)), value) << path;

  // These paths are checked by meaning and not by spelling: whatever the escaping looks like,
  // decoding it must return the path byte for byte, including characters that are special to a
  // shell or to the Exec key.
  for (const std::string path : {"/opt/glimmora", "/My Apps/it's \"here\"/$HOME/%u/glim`id`", "/back\\slash\\\\two",
                                 "/caf\xc3\xa9/\xe6\x97\xa5/x;|&<>*?#()~"}) {
    const TextResult<std::string> entry = compose_autostart_entry(path);
    ASSERT_TRUE(entry) << path;
    EXPECT_EQ(exec_argv0(entry.value()), path);
  }
  EXPECT_EQ(text_of(compose_autostart_entry("/opt/g")),
            "[Desktop Entry]\nType=Application\nName=Glimmora\nExec=\"/opt/g\"\n");

  // A line feed would end the Exec line and turn the rest of the path into a key of its own, as
  // the second row tries. Such paths are refused outright and not escaped; bytes that are not
  // UTF-8 get a message of their own.
  const std::pair<std::string, std::string> refused[] = {
      {"/a=b", kEntryRefused},
      {"/a\nExec=/bin/evil", kEntryRefused},
      {"/a\tb", kEntryRefused},
      {"/a\rb", kEntryRefused},
      {"/a\x7f", kEntryRefused},
      {"/a\xc2\x85", kEntryRefused},  // U+0085, a C1 control
      {"/a\xff", "autostart path is not valid UTF-8"},
  };
  for (const auto& [path, error] : refused) {
    EXPECT_EQ(text_of(compose_autostart_entry(path)), "!" + error) << path;
  }
}

// Works on an autostart folder below the fixture's own folder. Neither it nor its parent is made
// here, so a test can check whether a call creates them.
class AutostartTest : public StorageTest {
 protected:
  std::string folder() const { return at("config/autostart"); }
  std::string entry() const { return folder() + "/com.glimmora.desktop.desktop"; }
  // apply_autostart takes a function that yields the program's path or a failure. This one yields
  // a fixed path.
  static std::function<TextResult<std::string>()> exe(std::string path) {
    return [path] { return TextResult<std::string>(path); };
  }
  // Success becomes an empty string and an error its bare text, so expectations in this class
  // carry no "!".
  static std::string text_of(const std::optional<std::string>& error) { return error.value_or(""); }
};

TEST_F(AutostartTest, EnableWritesTheEntryAndDisableRemovesIt) {
  EXPECT_EQ(text_of(apply_autostart(folder(), false, exe("/x"))), "") << "nothing to remove";
  EXPECT_EQ(kind(at("config")), '-') << "disabling creates nothing";

  EXPECT_EQ(text_of(apply_autostart(folder(), true, exe("/opt/old"))), "");
  // The second call must replace the entry as a whole: the old path is shorter, and nothing of it
  // may remain.
  EXPECT_EQ(text_of(apply_autostart(folder(), true, exe("/opt/new home/glimmora"))), "");
  EXPECT_EQ(get(entry()), "[Desktop Entry]\nType=Application\nName=Glimmora\nExec=\"/opt/new home/glimmora\"\n");
  // No temporary neighbour may stay behind after a successful write.
  EXPECT_EQ(kind(entry() + ".tmp"), '-');

  EXPECT_EQ(text_of(apply_autostart(folder(), true, exe("/bad\n"))), kEntryRefused);
  EXPECT_EQ(get(entry()), "[Desktop Entry]\nType=Application\nName=Glimmora\nExec=\"/opt/new home/glimmora\"\n")
      << "a refused path leaves the older entry";
  EXPECT_EQ(text_of(apply_autostart(folder(), true, [] { return TextResult<std::string>::failure("no exe"); })),
            "no exe");
  EXPECT_EQ(get(entry()), "[Desktop Entry]\nType=Application\nName=Glimmora\nExec=\"/opt/new home/glimmora\"\n")
      << "no program to name leaves the older entry";

  EXPECT_EQ(text_of(apply_autostart(folder(), false, exe("/x"))), "");
  EXPECT_EQ(kind(entry()), '-');
  // The folder stays, because other programs may keep login items in it. The rmdir below also
  // needs it to be empty, so a leftover file would fail the test there.
  EXPECT_EQ(kind(folder()), 'd');

  // Neither a program gone from disk nor a path the entry cannot hold makes
  // the folder.
  ASSERT_EQ(rmdir(folder().c_str()), 0);
  const auto gone = [] { return TextResult<std::string>::failure(kProgramGoneText); };
  // The program's path has to be known and the entry's text composed before the folder is made; in
  // the other order one of these two calls would leave an empty folder behind.
  EXPECT_EQ(text_of(apply_autostart(folder(), true, gone)), kProgramGoneText);
  EXPECT_EQ(text_of(apply_autostart(folder(), true, exe("/bad\n"))), kEntryRefused);
  EXPECT_EQ(kind(folder()), '-');
}

TEST_F(AutostartTest, OddEntriesAreRefusedOrRemovedAsThemselves) {
  ASSERT_EQ(mkdir(at("outside").c_str(), 0777), 0);
  put(at("outside/keep.txt"), "KEEP");
  // Made by hand, because the link and the folder placed below it need an existing parent.
  ASSERT_EQ(mkdir(at("config").c_str(), 0777), 0);

  // A link in place of the folder: refused, its target untouched.
  ASSERT_EQ(symlink(at("outside").c_str(), folder().c_str()), 0);
  EXPECT_EQ(text_of(apply_autostart(folder(), true, exe("/x"))), "path is not a regular directory");
  // Had the link been followed, the entry would have appeared here under its own name.
  EXPECT_EQ(kind(at("outside/com.glimmora.desktop.desktop")), '-');
  ASSERT_EQ(unlink(folder().c_str()), 0);

  // A folder at the entry's name: neither written through nor removed.
  ASSERT_EQ(mkdir(folder().c_str(), 0777), 0);
  ASSERT_EQ(mkdir(entry().c_str(), 0777), 0);
  EXPECT_EQ(text_of(apply_autostart(folder(), false, exe("/x"))), "temporary file leaf is not a regular file");
  // Only some error is asked for here, not a fixed text. What counts is that the folder outlives
  // both calls.
  EXPECT_NE(text_of(apply_autostart(folder(), true, exe("/x"))), "");
  EXPECT_EQ(kind(entry()), 'd');
  ASSERT_EQ(rmdir(entry().c_str()), 0);

  // A link at the entry's name is removed as a link.
  ASSERT_EQ(symlink(at("outside/keep.txt").c_str(), entry().c_str()), 0);
  EXPECT_EQ(text_of(apply_autostart(folder(), false, exe("/x"))), "");
  EXPECT_EQ(kind(entry()), '-');
  EXPECT_EQ(get(at("outside/keep.txt")), "KEEP");
}

TEST_F(AutostartTest, SetAutostartUsesTheEnvironmentAndThisExecutable) {
  EnvScope env;
  env.set("XDG_CONFIG_HOME", at("config").c_str());
  // Useless on purpose: enabling must succeed on XDG_CONFIG_HOME alone. The same value causes the
  // error further down, once that variable is gone.
  env.set("HOME", "relative");
  EXPECT_EQ(text_of(set_autostart(true)), "");
  const TextResult<std::string> self = running_executable_path();
  ASSERT_TRUE(self);
  EXPECT_EQ(self.value().front(), '/');
  // The test program's path depends on where it was built, so the entry is decoded and compared
  // with what the process reports about itself.
  EXPECT_EQ(exec_argv0(get(entry())), self.value());
  EXPECT_EQ(text_of(set_autostart(false)), "");
  EXPECT_EQ(kind(entry()), '-');

  env.set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(text_of(set_autostart(true)), "autostart home folder is not an absolute path");
  env.set("HOME", nullptr);
  // Disabling has to find the folder too, so it reports a missing environment instead of passing
  // as "nothing to remove".
  EXPECT_EQ(text_of(set_autostart(false)), "environment variable not found");
}

}  // namespace
}  // namespace glimmora
