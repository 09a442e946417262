// What the player is told about refused saves and passed-over loads.
#include "storage/save_notice.h"

#include "base/json.h"
#include "shell/shell.h"
#include "storage/crash_log.h"
#include "storage/data_dir.h"
#include "storage/save_recovery.h"

#include <cstdio>
#include <mutex>

namespace glimmora {

namespace {

// What one change is told as. Empty fields tell nothing there.
struct SaveTelling {
  std::string line;       // standard error, without "glimmora: " and the line feed
  std::string log;        // the "crash.log" entry
  std::string tray;       // the tray note ("" takes it away)
  std::string page_note;  // the text of the `load-note` event ("" for none)
};

struct Told {
  std::mutex lock;
  std::string refusal;  // the refusal told last, "" while saves go through
};

Told& told() {
  static auto* t = new Told;  // process-wide, never destroyed
  return *t;
}

// " in FOLDER", or nothing when there is no folder to name.
std::string in_dir(const std::string& dir) { return dir.empty() ? std::string() : " in " + dir; }

void tell(const SaveTelling& telling, bool load) {
  if (!telling.line.empty()) {
    std::fputs(("glimmora: " + telling.line + "\n").c_str(), stderr);
    std::fflush(stderr);
  }
  if (!telling.log.empty()) append_to_crash_log(telling.log);
  shell_set_tray_note(load ? TrayNote::load : TrayNote::saving, telling.tray);
  if (!telling.page_note.empty()) shell_emit(AppHandle{}, "load-note", json_quote(telling.page_note));
}

std::string located_dir() { return locate_data_dir().value_or(""); }

// The telling of a save's outcome after `told` (the refusal told last, "" while
// saves went through); none when nothing changed. `dir` is the data folder,
// "" when there is none.
std::optional<SaveTelling> save_telling(const std::string& told, const std::optional<std::string>& refusal,
                                        const std::string& dir) {
  if (!refusal) {
    if (told.empty()) return std::nullopt;
    return SaveTelling{"saving" + in_dir(dir) + " again", "SAVE RESUMED", "", ""};
  }
  if (*refusal == told) return std::nullopt;
  return SaveTelling{"cannot save" + in_dir(dir) + ": " + *refusal + " (nothing is kept until a save goes through)",
                     "SAVE REFUSED " + *refusal, "not saving: " + *refusal, ""};
}

// The telling of a load: its failure, or what it passed over; none when it
// loaded "state.json" or found no save at all.
std::optional<SaveTelling> load_telling(const TextResult<std::string>& answer, const LoadReport& report,
                                        const std::string& dir) {
  if (!answer) {
    const std::string& why = answer.error();
    return SaveTelling{"cannot load the save" + in_dir(dir) + ": " + why + " (nothing is saved this session)",
                       "LOAD FAILED " + why, "not saving: " + why, ""};
  }
  if (report.state_passed_over.empty()) return std::nullopt;
  const std::string state = dir + "/" + kStateName;
  const bool backup = report.loaded == LoadedFrom::backup;
  const std::string outcome = backup ? "the backup was loaded" : "a new profile was started";
  std::string line = state + " was not loaded (" + report.state_passed_over + ")";
  if (report.state_kept_aside) line += ", a copy is kept in " + dir + "/" + kRecoveryDirName;
  line += ": " + outcome;
  const std::string note = std::string(report.state_kept_aside ? "state.json set aside in recovery" : "state.json not read") +
                           (backup ? ", backup loaded" : ", new profile");
  return SaveTelling{line, "LOAD PASSED OVER state.json (" + report.state_passed_over + "): " + outcome, note, note};
}

}  // namespace

void tell_save_result(const std::optional<std::string>& refusal) {
  Told& t = told();
  std::lock_guard hold(t.lock);
  std::optional<SaveTelling> telling = save_telling(t.refusal, refusal, located_dir());
  if (!telling) return;
  t.refusal = refusal.value_or("");
  tell(*telling, false);
}

void tell_load_result(const TextResult<std::string>& answer, const LoadReport& report) {
  std::optional<SaveTelling> telling = load_telling(answer, report, located_dir());
  if (!telling) return;
  Told& t = told();
  std::lock_guard hold(t.lock);
  // A load that failed blocks every save of the session: it is the refusal
  // from now on, as far as the tray and a later save are concerned.
  if (!answer) t.refusal = answer.error();
  tell(*telling, !!answer);
}

}  // namespace glimmora
