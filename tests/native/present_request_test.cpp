// The presenter's reading of one present call: what it refuses before
// anything is drawn, and what a moved, kept or hidden island asks for.
#include "present_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmora::presenter {
namespace {

using Places = std::array<IslandPlace, kSlots>;

// Takes the lists by value so that calls can write them in braces. Without `now`, every slot
// starts with a default place.
std::variant<std::vector<IslandPut>, std::string> read(std::vector<std::int32_t> meta, std::vector<PixelBytes> pixels,
                                                       const Places& now = {}) {
  return read_puts(meta, pixels, now);
}

// Only borrows the memory of `b`, so the vector must outlive every put read from it.
PixelBytes bytes(const std::vector<std::uint8_t>& b) { return {b.data(), b.size(), true}; }

TEST(PresentRequest, RefusesWhatWouldDrawWrong) {
  const std::vector<std::uint8_t> px16(2 * 2 * 4, 9);
  const std::vector<std::uint8_t> px12(12, 9);
  Places shown{};
  shown[1] = {10, 10, 2, 2};
  struct Case {
    const char* why;
    std::vector<std::int32_t> meta;
    std::vector<PixelBytes> pixels;
    const char* error;
  };
  // A record is nine numbers: slot, then x, y, width and height of the island, then x, y, width
  // and height of the part being sent. In the "outside" case the part starts at column 1 and is 2
  // wide, reaching 3 in an island of width 2. The two "in part" cases also carry pixels of the
  // wrong length, so the whole-picture rule must be reported first.
  const std::vector<Case> cases = {
      {"not whole records", {0, 0, 0, 2, 2, 0, 0, 2}, {bytes(px16)}, "whole records"},
      {"a record without its pixel argument", {0, 0, 0, 2, 2, 0, 0, 2, 2}, {}, "one pixel array"},
      {"slot past the last", {8, 0, 0, 2, 2, 0, 0, 2, 2}, {bytes(px16)}, "no such island slot"},
      {"negative slot", {-1, 0, 0, 2, 2, 0, 0, 2, 2}, {bytes(px16)}, "no such island slot"},
      {"a slot twice", {0, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {bytes(px16), {}}, "twice"},
      {"a place past X's coordinates", {0, 40000, 0, 2, 2, 0, 0, 2, 2}, {bytes(px16)}, "out of range"},
      {"a side past the largest", {0, 0, 0, 20000, 2, 0, 0, 0, 0}, {{}}, "out of range"},
      {"a hidden island with pixels", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {bytes(px16)}, "takes no pixels"},
      {"a part outside the island", {1, 10, 10, 2, 2, 1, 0, 2, 2}, {bytes(px16)}, "outside"},
      {"a new island shown in part", {0, 0, 0, 2, 2, 0, 0, 1, 1}, {bytes(px12)}, "whole picture"},
      {"a moved island shown in part", {1, 11, 10, 2, 2, 0, 0, 1, 2}, {bytes(px12)}, "whole picture"},
      {"pixels of the wrong length", {0, 0, 0, 2, 2, 0, 0, 2, 2}, {bytes(px12)}, "pw * ph * 4"},
      {"pixels missing", {0, 0, 0, 2, 2, 0, 0, 2, 2}, {{}}, "missing"},
      {"pixels for an empty part", {1, 10, 10, 2, 2, 0, 0, 0, 0}, {bytes(px16)}, "empty part"},
  };
  for (const Case& c : cases) {
    const auto got = read(c.meta, c.pixels, shown);
    ASSERT_TRUE(std::holds_alternative<std::string>(got)) << c.why;
    // Looks for a fragment only, so the rest of a message can change without breaking the test.
    EXPECT_NE(std::get<std::string>(got).find(c.error), std::string::npos) << c.why << ": " << std::get<std::string>(got);
  }
}

TEST(PresentRequest, TellsMovedFromKeptIslands) {
  const std::vector<std::uint8_t> whole(4 * 3 * 4, 1);
  const std::vector<std::uint8_t> part(1 * 2 * 4, 1);
  Places now{};
  // The first record repeats this place exactly, which makes the island kept and allows a mere
  // part: 1 x 2 pixels at (3, 1), ending right at the corner of the 4 x 3 island.
  now[0] = {5, 6, 4, 3};
  now[2] = {0, 0, 9, 9};
  // Slot 0 kept with a part of it, slot 1 shown anew whole, slot 2 hidden.
  const auto got = read({0, 5, 6, 4, 3, 3, 1, 1, 2, 1, 100, 0, 4, 3, 0, 0, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0},
                        {bytes(part), bytes(whole), {}}, now);
  ASSERT_TRUE(std::holds_alternative<std::vector<IslandPut>>(got)) << std::get<std::string>(got);
  const auto& puts = std::get<std::vector<IslandPut>>(got);
  ASSERT_EQ(puts.size(), 3u);
  EXPECT_FALSE(puts[0].moved);
  // Compares addresses, not contents: the put points into the caller's pixels and holds no copy.
  EXPECT_EQ(puts[0].rgba, part.data());
  EXPECT_TRUE(puts[1].moved);
  // Slot 2 was on screen and gets a size of zero, so hiding it counts as a move.
  EXPECT_TRUE(puts[2].moved);
  EXPECT_FALSE(puts[2].place.shown());
  // Hiding one already hidden changes nothing; a kept island with an empty
  // part puts nothing.
  const auto idle = read({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 4, 3, 0, 0, 0, 0}, {{}, {}}, now);
  ASSERT_TRUE(std::holds_alternative<std::vector<IslandPut>>(idle));
  for (const IslandPut& p : std::get<std::vector<IslandPut>>(idle)) {
    EXPECT_FALSE(p.moved);
    // A null pointer means that there are no pixels to store, both for the hidden island and for
    // the kept one with an empty part.
    EXPECT_EQ(p.rgba, nullptr);
  }
}

}  // namespace
}  // namespace glimmora::presenter
