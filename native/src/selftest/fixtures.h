// What the self-test suites share: fixture folders under the temporary
// folder, plain whole-file writes that build a scene, and small file probes.
// Main thread of a harness run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmora {

// A private folder "<temp>/<prefix>-<pid>-XXXXXX" made by mkdtemp (mode 0700),
// removed with everything beneath it (links removed as links) when the
// holder ends. No path when it could not be made.
class FixtureDir {
 public:
  explicit FixtureDir(const std::string& prefix);
  ~FixtureDir();
  FixtureDir(const FixtureDir&) = delete;
  FixtureDir& operator=(const FixtureDir&) = delete;

  bool ok() const { return path_.has_value(); }
  // The folder joined with `name` ("" gives the folder itself).
  std::string at(std::string_view name) const;

 private:
  std::optional<std::string> path_;
};

// "glimmora-" + area + "-policy".
std::string fixture_prefix(std::string_view area);

// Removes the path and everything beneath it without following links.
void remove_tree(const std::string& path);

// One folder with mode 0777 (umask applies), not recursive.
bool make_fixture_dir(std::string path);
// Plain whole-file writes: create or truncate, mode 0666, links followed.
bool write_plain_file(std::string path, std::string_view bytes);
bool write_png_marker_fixture(std::string path);
bool write_keep_fixture(std::string path);
bool write_six_byte_fixture(std::string path, std::string_view bytes);
bool write_min_photo_fixture(std::string path, std::string_view bytes);
// A fresh file of `length` bytes that holds no data (sparse).
bool write_sparse_file(std::string path, unsigned long long length);

bool make_hard_link(const std::string& target, const std::string& link);
bool make_symlink(const std::string& target, const std::string& link);

// The whole file, links followed; none when it cannot be read.
std::optional<std::string> read_plain_file(const std::string& path);
bool file_reads(const std::string& path, std::string_view bytes);
// Inspecting the entry (a link not followed) fails.
bool path_absent(const std::string& path);

// True exactly for "[0] SECOND\n".
bool matches_second_entry(std::string_view text);

}  // namespace glimmora
