// Photo name rules and the bounded greatest-names selection.
#include "storage/photo_names.h"

#include <algorithm>

namespace glimmora {

namespace {

// Decides by name alone which files count as photos, and keeps the greatest names in a heap whose
// top is the smallest one held, the next to give up.
constexpr std::string_view kPhotoSuffix = ".png";

bool is_stem_byte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

bool is_valid_photo_stem(std::string_view stem) {
  if (stem.empty() || stem.size() > kPhotoStemMaxBytes) return false;
  return std::all_of(stem.begin(), stem.end(), is_stem_byte);
}

bool is_valid_photo_file_name(std::string_view name) {
  if (name.size() <= kPhotoSuffix.size() || !name.ends_with(kPhotoSuffix)) return false;
  return is_valid_photo_stem(name.substr(0, name.size() - kPhotoSuffix.size()));
}

void GreatestNames::offer(std::string name) {
  if (keep_ == 0) return;
  if (held_.size() < keep_) {
    held_.push(std::move(name));
  } else if (name > held_.top()) {
    // With keep 2 and b, d held, offering c drops b and leaves c, d. A name equal to the top is
    // refused, but duplicates offered before the heap is full are all held.
    held_.pop();
    held_.push(std::move(name));
  }
}

std::vector<std::string> GreatestNames::take_sorted() {
  std::vector<std::string> names;
  names.reserve(held_.size());
  // Draining empties the heap, so a second call returns nothing until more names are offered.
  while (!held_.empty()) {
    names.push_back(held_.top());
    held_.pop();
  }
  return names;  // the heap gives the smallest first
}

std::vector<std::string> select_greatest_names(const std::vector<std::optional<std::string>>& entries,
                                               std::size_t examine, std::size_t keep) {
  GreatestNames names(keep);
  std::size_t examined = 0;
  for (const std::optional<std::string>& entry : entries) {
    if (examined == examine) break;
    ++examined;
    if (entry) names.offer(*entry);
  }
  return names.take_sorted();
}

}  // namespace glimmora
