// The island windows: children of the overlay window, each a 32-bit ARGB
// window with an empty input shape whose picture lives in a shared-memory
// image, all on one X connection of the web process, so a window's place,
// size and pixels change in the order they were asked for. Being children
// of the overlay, they stack, hide (no compositing manager) and show with
// it, take no input and never the keyboard. Web process main thread only.
#pragma once

#include "present_request.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmora::presenter {

// Connects to the display and checks the overlay (a 32-bit window) and the
// shared-memory extension; the reason when the islands cannot be shown.
std::string surfaces_open(std::uint32_t overlay);

// The places of the slots now.
const std::array<IslandPlace, kSlots>& surfaces_places();

// Carries out checked records in order: a moved or newly shown island is
// placed and filled while the server is held, so the compositing manager
// never sees it at its new place without its picture, and an island hidden
// in the same call goes only after the others have theirs. Answers the
// pixels put (only what differed from what each window holds).
long surfaces_apply(const std::vector<IslandPut>& puts);

}  // namespace glimmora::presenter
