// The names photos may have, and the bounded choice of which names a listing
// keeps. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace glimmora {

inline constexpr std::size_t kPhotoStemMaxBytes = 80;

// 1 to 80 bytes of A-Z, a-z, 0-9, "-" and "_".
bool is_valid_photo_stem(std::string_view stem);

// A photo stem followed by ".png" (lower case).
bool is_valid_photo_file_name(std::string_view name);

// Holds the greatest names offered, at most `keep` of them, in bounded
// memory: once full, a name replaces the smallest held one only when it is
// greater. Names compare bytewise.
class GreatestNames {
 public:
  explicit GreatestNames(std::size_t keep) : keep_(keep) {}
  void offer(std::string name);
  // The held names, ascending.
  std::vector<std::string> take_sorted();

 private:
  std::size_t keep_;
  std::priority_queue<std::string, std::vector<std::string>, std::greater<>> held_;
};

// The selection of a listing over entries in memory: at most `examine`
// entries are looked at (an entry without a name counts too), at most `keep`
// of the greatest names are returned, ascending.
std::vector<std::string> select_greatest_names(const std::vector<std::optional<std::string>>& entries,
                                               std::size_t examine, std::size_t keep);

}  // namespace glimmora
