// The probe: the real native side (shell, bridge, dispatcher, setup) with a
// test page. The page asks for steps with `probe_next` (lines appended by a
// test to $GLIMMORA_PROBE_IN) and reports answers and events with
// `probe_record` (JSON lines appended to $GLIMMORA_PROBE_OUT). Every other
// command goes to the real dispatcher. A reset relaunches the process in
// place; the read position of the steps survives it in "<in file>.resume", so
// the new image does not run the reset step again.
#include "base/command.h"
#include "app/dispatcher.h"
#include "base/json.h"
#include "app/run_app.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
std::streamoff g_in_offset = 0;
bool g_resume_checked = false;

std::string env_or_empty(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string resume_path() { return env_or_empty("GLIMMORA_PROBE_IN") + ".resume"; }

void probe_next(const glimmora::CommandRequest& request) {
  std::lock_guard guard(g_lock);
  if (!g_resume_checked) {
    g_resume_checked = true;
    std::ifstream resume(resume_path());
    if (resume >> g_in_offset) std::remove(resume_path().c_str());
  }
  glimmora::Json steps = glimmora::Json::array();
  std::ifstream in(env_or_empty("GLIMMORA_PROBE_IN"), std::ios::binary);
  if (in) {
    in.seekg(g_in_offset);
    std::string line;
    // Only whole lines are taken; a partly written last line waits.
    while (in.good()) {
      const std::streamoff start = in.tellg();
      if (!std::getline(in, line)) break;
      if (in.eof()) {
        g_in_offset = start;
        break;
      }
      g_in_offset = in.tellg();
      if (auto step = glimmora::parse_json_strict(line)) steps.push_back(*step);
    }
  }
  glimmora::reply_json(request, glimmora::write_json(steps));
}

void probe_record(const glimmora::CommandRequest& request) {
  std::lock_guard guard(g_lock);
  const auto entry = request.args.is_object() && request.args.contains("entry") ? request.args["entry"] : glimmora::Json();
  std::ofstream out(env_or_empty("GLIMMORA_PROBE_OUT"), std::ios::binary | std::ios::app);
  out << glimmora::write_json(entry) << "\n";
  glimmora::reply_null(request);
}

bool probe_dispatch(const glimmora::CommandRequest& request) {
  if (request.name == "probe_next") {
    probe_next(request);
    return true;
  }
  if (request.name == "probe_record") {
    probe_record(request);
    return true;
  }
  if (request.name == "reset_save") {
    {
      std::lock_guard guard(g_lock);
      std::ofstream(resume_path()) << g_in_offset;
    }
    glimmora::dispatch_ipc_command(request);
    std::remove(resume_path().c_str());  // the reset failed and this image goes on
    return true;
  }
  return glimmora::dispatch_ipc_command(request);
}

}  // namespace

int main(int argc, char** argv) { glimmora::run_app_with_handler(argc, argv, probe_dispatch); }
