// What one call of the page's present function asks for: a put record per
// island slot, read from the flat list of numbers the page passes and
// checked before anything is drawn. Pure: no X, no script engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace glimmora::presenter {

// Island windows are numbered 0..kSlots-1; the page reads this limit from
// the function it is given, so both sides plan for the same number.
inline constexpr int kSlots = 8;
// Numbers per record: slot, island x, y, w, h (device px from the overlay's
// corner), then the part of the island the pixels cover: px, py, pw, ph.
inline constexpr std::size_t kFieldsPerPut = 9;
// X windows are placed with 16-bit coordinates; no island is larger than this.
inline constexpr int kMaxCoord = 32767;
inline constexpr int kMaxSide = 16384;

struct IslandPlace {
  int x = 0, y = 0, w = 0, h = 0;  // w or h 0: hidden
  bool shown() const { return w > 0 && h > 0; }
  bool operator==(const IslandPlace&) const = default;
};

// The pixels of one record as the script engine holds them (RGBA bytes, not
// premultiplied), or absent (null or undefined).
struct PixelBytes {
  const std::uint8_t* bytes = nullptr;
  std::size_t length = 0;
  bool present = false;
};

struct IslandPut {
  int slot = 0;
  IslandPlace place;      // where the island is after this call
  int px = 0, py = 0, pw = 0, ph = 0;  // the part `rgba` covers, island px
  const std::uint8_t* rgba = nullptr;  // pw * ph * 4 bytes, or nullptr when pw * ph is 0
  bool moved = false;     // the island's place or size changes (or it shows or hides)
};

// Reads `meta` (kFieldsPerPut numbers a record) with one pixel block a
// record, against the places the slots have now. Refused, with the reason:
// a list that is not whole records or holds more than kSlots, a slot out of
// range or named twice, a place out of range, a hidden island with pixels or
// a put part, a part outside its island, a moved or newly shown island whose
// part is not the whole island, pixels whose length is not pw * ph * 4, or
// pixels missing for a part that is not empty.
std::variant<std::vector<IslandPut>, std::string> read_puts(std::span<const std::int32_t> meta,
                                                            std::span<const PixelBytes> pixels,
                                                            const std::array<IslandPlace, kSlots>& now);

}  // namespace glimmora::presenter
