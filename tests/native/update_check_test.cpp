// The update probe's steps, each with its own answer, against a loopback
// HTTPS server.
#include "app/dispatcher.h"
#include "loopback_tls.h"
#include "services/https_agent.h"
#include "services/update_check.h"

#include <gtest/gtest.h>

#include <condition_variable>

namespace glimmora {
namespace {

// Runs the update check against a local TLS server whose reply each test sets through file_ and
// status_ before it calls check.
class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.clear_proxies();
    agent_ = build_https_agent({ca_.ca_pem(), 2000});
    ASSERT_NE(agent_, nullptr);
  }
  // The real bounded fetch is passed in as a function, so the size limit chosen by check_update
  // reaches the HTTPS agent unchanged.
  UpdateAnswer check(const std::string& url) {
    return check_update([this](const std::string& u, std::size_t cap) { return https_get_bounded(*agent_, u, cap); },
                        url);
  }

  testing::TestCa ca_;
  testing::ScopedEnv env_;
  std::shared_ptr<const HttpsAgent> agent_;
  std::string file_;  // what /version answers
  int status_ = 200;
  // Declared last because it uses ca_ while being built and its handler reads status_ and file_;
  // members are destroyed in reverse, so the server goes before what it reads.
  testing::TlsServer server_{ca_, [this](const std::string&) { return testing::http_reply(status_, file_); }};
};

// The size limit applies to the raw bytes and the version rule to the trimmed text. So 5 + 60 = 65
// bytes fail as a fetch, while 6 + 29 + 29 = 64 bytes are fetched and then refused for the 33
// characters left.
TEST_F(UpdateCheckTest, AnswersTheVersionOrTheTextOfTheFailingStep) {
  struct Case {
    std::string file;
    int status;
    bool ok;
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {"1.2.3\n", 200, true, "1.2.3", "a trailing line feed is trimmed"},
      {"\xE3\x80\x80 0.2.16\xC2\xA0", 200, true, "0.2.16", "Unicode white space is trimmed"},
      {"4.5.6", 404, true, "4.5.6", "an error status is not a failure"},
      {"1.2.3" + std::string(60, ' '), 200, false, "fetch failed", "65 bytes, even mostly white space"},
      {"1.2.3\xFF", 200, false, "fetch failed", "not UTF-8"},
      {"  1.1." + std::string(29, '1') + std::string(29, ' '), 200, false, "bad version payload",
       "64 bytes trimming to 33"},
      {"v1.2.3", 200, false, "bad version payload", "not the version rule"},
      {" \n", 200, false, "bad version payload", "nothing left after the trim"},
  };
  for (const Case& c : cases) {
    file_ = c.file;
    status_ = c.status;
    const UpdateAnswer answer = check(server_.url("/version"));
    EXPECT_EQ(answer.ok, c.ok) << c.why;
    EXPECT_EQ(answer.text, c.text) << c.why;
  }
}

// The fetch gets the address the rule accepted, in the form it can use.
TEST_F(UpdateCheckTest, AnAddressWithoutSlashesAfterTheSchemeIsFetched) {
  file_ = "1.2.3";
  const std::string url = server_.url("/version");
  ASSERT_EQ(url.rfind("https://", 0), 0u) << url;
  const UpdateAnswer answer = check("https:" + url.substr(8));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, "1.2.3");
}

TEST_F(UpdateCheckTest, RefusedAddressesMakeNoRequest) {
  for (const std::string& url : {"http://" + server_.origin() + "/version", "https://user@" + server_.origin() + "/v",
                                std::string("https://") + std::string(2048, 'x')}) {
    const UpdateAnswer answer = check(url);
    EXPECT_FALSE(answer.ok) << url;
    EXPECT_EQ(answer.text, "refusing non-https url") << url;
  }
  // Zero connections shows that the refusal comes before any network use, not from a failed
  // exchange.
  EXPECT_EQ(server_.connections(), 0);
}

TEST_F(UpdateCheckTest, AnUnreachableServerIsAFetchFailure) {
  // A loopback port nobody listens on (taken and released at once).
  int port = 0;
  close(testing::listen_loopback(port));
  const UpdateAnswer answer = check("https://127.0.0.1:" + std::to_string(port) + "/version");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "fetch failed");
}

TEST(UpdateCheckCommand, AnswersLaterFromAWorker) {
  // Through the dispatcher: the command returns at once and its answer comes
  // from another thread (a refused address, so nothing is sent anywhere).
  struct Seen {
    std::mutex mutex;
    std::condition_variable changed;
    bool answered = false;
    bool ok = true;
    std::string json;
    std::thread::id thread;
  };
  // Shared with the callback, so the worker's last steps still have a valid object if the test
  // finishes first.
  auto seen = std::make_shared<Seen>();
  CommandRequest request;
  request.name = "check_update";
  request.args = Json::parse(R"({"url":"http://127.0.0.1:9/version"})");
  request.reply = std::make_shared<CommandReply>();
  request.reply->deliver = [seen](bool ok, std::string json) {
    std::lock_guard<std::mutex> lock(seen->mutex);
    seen->answered = true;
    seen->ok = ok;
    seen->json = std::move(json);
    seen->thread = std::this_thread::get_id();
    seen->changed.notify_all();
  };
  ASSERT_TRUE(dispatch_ipc_command(request));
  // Locked only after the dispatch has returned; the callback takes the same mutex, so holding it
  // earlier would deadlock if the answer came on this thread.
  std::unique_lock<std::mutex> lock(seen->mutex);
  // The predicate covers an answer that arrived before the wait began, whose notification would
  // otherwise be missed.
  seen->changed.wait(lock, [&] { return seen->answered; });
  EXPECT_FALSE(seen->ok);
  // The error text arrives encoded as a JSON string, quotes included.
  EXPECT_EQ(seen->json, "\"refusing non-https url\"");
  EXPECT_NE(seen->thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace glimmora
