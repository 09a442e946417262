// The photo commands: save_png, list_photos, load_photo, delete_photo and
// open_photos. Each holds photos_lock() for its whole run and answers with a
// fixed text on every refusal, leaving the folder unchanged.
#include "base/command_bodies.h"
#include "platform/open_location.h"
#include "storage/base64.h"
#include "storage/photo_names.h"
#include "storage/photos.h"
#include "storage/png_check.h"
#include "storage/safe_files.h"

#include <unistd.h>

namespace glimmora {

// Answers the page's photo requests. Each command takes the lock, resolves the folder and, where a
// name is given, validates it before using it in a path. A failed step replies with its error and
// returns at once, so the success reply is reached only after the file work is done. Saving takes
// a stem and adds ".png" itself, while loading and deleting take the whole file name.
void cmd_save_png(const CommandRequest& request, const std::string& data, const std::string& name) {
  std::lock_guard<std::mutex> hold(photos_lock());
  TextResult<std::string> folder = resolve_photos_dir(true);
  if (!folder) return reply_error(request, folder.error());
  if (!is_valid_photo_stem(name)) return reply_error(request, "invalid photo name");
  TextResult<std::string> bytes = decode_png_payload(data);
  if (!bytes) return reply_error(request, bytes.error());
  const std::string path = folder.value() + "/" + name + ".png";
  FileResult<> written = write_photo_file(path, bytes.value());
  if (!written) return reply_error(request, error_to_text(written.error()));
  reply_string(request, path);
}

// A folder that cannot be resolved is not an error here: the page gets an empty array, the same
// answer as for a folder with no photos to list.
void cmd_list_photos(const CommandRequest& request) {
  std::lock_guard<std::mutex> hold(photos_lock());
  Json names = Json::array();
  if (TextResult<std::string> folder = resolve_photos_dir(false)) {
    for (std::string& name : list_photo_names(folder.value(), kPhotoListExamineMax, kPhotoListKeepMax)) {
      names.push_back(std::move(name));
    }
  }
  reply_json(request, write_json(names));
}

void cmd_load_photo(const CommandRequest& request, const std::string& name) {
  std::lock_guard<std::mutex> hold(photos_lock());
  TextResult<std::string> folder = resolve_photos_dir(false);
  if (!folder) return reply_error(request, folder.error());
  if (!is_valid_photo_file_name(name)) return reply_error(request, "invalid photo name");
  TextResult<std::string> bytes = load_photo_file(folder.value() + "/" + name);
  if (!bytes) return reply_error(request, bytes.error());
  // The bytes travel as base64 text because the reply is a string.
  reply_string(request, encode_base64(bytes.value()));
}

void cmd_delete_photo(const CommandRequest& request, const std::string& name) {
  std::lock_guard<std::mutex> hold(photos_lock());
  TextResult<std::string> folder = resolve_photos_dir(false);
  if (!folder) return reply_error(request, folder.error());
  if (!is_valid_photo_file_name(name)) return reply_error(request, "invalid photo name");
  const std::string path = folder.value() + "/" + name;
  FileResult<EntryInfo> entry = inspect_entry(path);
  // A failed inspection and a wrong entry type share one answer, so a photo that is already gone
  // is also reported as not being a regular file. A directory with a valid photo name is refused
  // here, before unlink.
  if (!entry || entry.value().type != EntryType::regular) return reply_error(request, "photo is not a regular file");
  if (unlink(path.c_str()) != 0) return reply_error(request, error_to_text(last_os_error()));
  reply_null(request);
}

void cmd_open_photos(const CommandRequest& request) {
  std::lock_guard<std::mutex> hold(photos_lock());
  TextResult<std::string> folder = resolve_photos_dir(true);
  if (!folder) return reply_error(request, folder.error());
  // The sense is the reverse of the results above: a value here is the error text, and an empty
  // optional means success.
  if (std::optional<std::string> error = open_in_workspace(folder.value())) return reply_error(request, *error);
  reply_null(request);
}

}  // namespace glimmora
