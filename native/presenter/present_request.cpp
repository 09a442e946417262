/*
 * Turns the page's flat number list into put records, judging each against the places the slots
 * have now. The first refusal ends the call, so the caller gets either the full list or a reason.
 * Places are only read here; surfaces_apply changes them later. Pixel pointers are passed on
 * uncopied, so the arrays must outlive the records' use.
 */
#include "present_request.h"

namespace glimmora::presenter {

namespace {

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::variant<std::vector<IslandPut>, std::string> read_puts(std::span<const std::int32_t> meta,
                                                            std::span<const PixelBytes> pixels,
                                                            const std::array<IslandPlace, kSlots>& now) {
  if (meta.size() % kFieldsPerPut != 0) return std::string("present: the list is not whole records of 9 numbers");
  const std::size_t n = meta.size() / kFieldsPerPut;
  if (n > static_cast<std::size_t>(kSlots)) return std::string("present: more records than island slots");
  if (pixels.size() != n) return std::string("present: one pixel array (or null) is needed per record");

  std::vector<IslandPut> out;
  out.reserve(n);
  // Each record is compared with `now`, not with earlier records, so a second one for the same
  // slot would be judged against an outdated place.
  std::array<bool, kSlots> named{};
  for (std::size_t i = 0; i < n; i++) {
    const std::int32_t* f = meta.data() + i * kFieldsPerPut;
    IslandPut put;
    put.slot = f[0];
    put.place = {f[1], f[2], f[3], f[4]};
    put.px = f[5];
    put.py = f[6];
    put.pw = f[7];
    put.ph = f[8];
    const std::string at = "present: record " + std::to_string(i) + ": ";
    if (!in_range(put.slot, 0, kSlots - 1)) return at + "no such island slot";
    if (named[static_cast<std::size_t>(put.slot)]) return at + "slot named twice";
    named[static_cast<std::size_t>(put.slot)] = true;
    const IslandPlace& p = put.place;
    if (!in_range(p.x, -kMaxCoord, kMaxCoord) || !in_range(p.y, -kMaxCoord, kMaxCoord) || !in_range(p.w, 0, kMaxSide) ||
        !in_range(p.h, 0, kMaxSide)) {
      return at + "island place out of range";
    }
    const PixelBytes& px = pixels[i];
    if (!p.shown()) {
      if (put.px != 0 || put.py != 0 || put.pw != 0 || put.ph != 0 || px.present) {
        return at + "a hidden island takes no pixels";
      }
      // Zeroing x and y too keeps hidden places equal to each other. Hiding a slot that is already
      // hidden is no move.
      put.place = IslandPlace{};
      put.moved = now[static_cast<std::size_t>(put.slot)].shown();
      out.push_back(put);
      continue;
    }
    // Subtracting avoids the int overflow px + pw could have. With w 100 and pw 40, px may reach
    // 60; pw 101 leaves -1, which no accepted px satisfies.
    if (put.px < 0 || put.py < 0 || put.pw < 0 || put.ph < 0 || put.px > p.w - put.pw || put.py > p.h - put.ph) {
      return at + "pixels outside the island";
    }
    put.moved = !(now[static_cast<std::size_t>(put.slot)] == p);
    // Image rows are as wide as the island and the image may be replaced, so old pixels cannot
    // fill the gaps.
    if (put.moved && (put.px != 0 || put.py != 0 || put.pw != p.w || put.ph != p.h)) {
      return at + "an island that moves or changes size needs its whole picture";
    }
    const std::size_t area = static_cast<std::size_t>(put.pw) * static_cast<std::size_t>(put.ph);
    // Only an unmoved island gets here with no area; its rgba stays null and nothing is put.
    if (area == 0) {
      if (px.present) return at + "pixels given for an empty part";
    } else {
      if (!px.present || px.bytes == nullptr) return at + "pixels missing";
      if (px.length != area * 4) return at + "pixel array length is not pw * ph * 4";
      put.rgba = px.bytes;
    }
    out.push_back(put);
  }
  return out;
}

}  // namespace glimmora::presenter
